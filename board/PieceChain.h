#pragma once
// The chain of a drag on a puzzle board. What both boards agree on is here: a chain starts on a
// piece its board lets start one, takes only pieces of that first piece's kind, never holds a piece
// twice (but for the first again at the end of a closing loop) and grows no further once its first
// or last piece is gone. Where the boards differ, the board's ChainRules say how. The board is a
// small policy type: its Piece (with `coordinates`) and Kind, KindOf, CanStart and its rules.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

struct ChainRules {
    // The next piece touches the last one (diagonals too); otherwise any piece on the board joins.
    bool neighboursOnly = false;
    // The chain is the dragged piece and one target: a new target takes the old one's place.
    bool oneTarget = false;
    // Entering the previous piece again takes the last one off.
    bool stepBackTakesOff = false;
    // The pointer leaving a piece that is not the first takes it off.
    bool leavingTakesOff = false;
    // Pieces a chain needs before it may close back onto its first one; 0: it never closes.
    size_t loopLength = 0;
};

enum class ChainStep { Refused, Started, Joined, Replaced, TookOff, Closed };

template <class Piece>
struct ChainChange {
    ChainStep step = ChainStep::Refused;
    Piece* removed = nullptr;  // the piece taken off or replaced, if any
};

template <class Board>
class PieceChain {
public:
    using Piece = typename Board::Piece;
    using Kind = typename Board::Kind;

    // Each piece as it joins the chain (also the first, and the first again when a loop closes).
    static inline Event<Piece*> DotConnected;

    std::vector<Ref<Piece>> activeConnections;  // in the order of joining
    Kind currentType{};                         // the first piece's kind
    bool isSquare = false;                      // closed: the first piece is held again at the end

    // The pointer has entered `piece` during the drag.
    ChainChange<Piece> Offer(Piece* piece, bool mayClose) {
        ChainChange<Piece> change = Decide(piece, mayClose);
        Apply(change, piece);
        return change;
    }

    // The pointer has left `piece` during the drag.
    Piece* Leave(Piece* piece) {
        if (!Board::rules.leavingTakesOff || !piece || activeConnections.size() <= 1) return nullptr;
        if (activeConnections.front().Get() == piece) return nullptr;
        auto it = std::find_if(activeConnections.begin() + 1, activeConnections.end(),
                               [piece](const Ref<Piece>& r) { return r.Get() == piece; });
        if (it == activeConnections.end()) return nullptr;
        activeConnections.erase(it);
        isSquare = false;
        return piece;
    }

    bool Contains(const Piece* piece) const {
        return std::any_of(activeConnections.begin(), activeConnections.end(),
                           [piece](const Ref<Piece>& r) { return r.Get() == piece; });
    }

private:
    static bool Touches(const Piece& a, const Piece& b) {
        const int dc =
            std::abs(static_cast<int>(a.coordinates.column) - static_cast<int>(b.coordinates.column));
        const int dr = std::abs(static_cast<int>(a.coordinates.row) - static_cast<int>(b.coordinates.row));
        return dc <= 1 && dr <= 1 && (dc != 0 || dr != 0);
    }

    ChainChange<Piece> Decide(Piece* piece, bool mayClose) const {
        constexpr ChainRules rules = Board::rules;
        if (!piece) return {};
        if (activeConnections.empty()) {
            return Board::CanStart(*piece) ? ChainChange<Piece>{ChainStep::Started} : ChainChange<Piece>{};
        }
        const size_t length = activeConnections.size();
        if (rules.stepBackTakesOff && length >= 2 && activeConnections[length - 2].Get() == piece)
            return {ChainStep::TookOff, activeConnections.back().Get()};
        // A closed chain is finished: only a step back opens it again.
        if (isSquare) return {};
        Piece* first = activeConnections.front().Get();
        Piece* last = activeConnections.back().Get();
        if (!first || !last || Board::KindOf(*piece) != currentType) return {};
        if (rules.neighboursOnly && !Touches(*last, *piece)) return {};
        if (Contains(piece)) {
            const bool closes =
                rules.loopLength > 0 && mayClose && piece == first && length >= rules.loopLength;
            return closes ? ChainChange<Piece>{ChainStep::Closed} : ChainChange<Piece>{};
        }
        if (rules.oneTarget && length >= 2) return {ChainStep::Replaced, last};
        return {ChainStep::Joined};
    }

    void Apply(const ChainChange<Piece>& change, Piece* piece) {
        switch (change.step) {
            case ChainStep::Refused:
                return;
            case ChainStep::TookOff:
                activeConnections.pop_back();
                isSquare = false;
                return;
            case ChainStep::Started:
                currentType = Board::KindOf(*piece);
                isSquare = false;
                break;
            case ChainStep::Replaced:
                activeConnections.resize(1);
                break;
            case ChainStep::Closed:
                isSquare = true;
                break;
            case ChainStep::Joined:
                break;
        }
        activeConnections.emplace_back(piece);
        DotConnected.Invoke(piece);
    }
};
