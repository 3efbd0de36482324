#pragma once
// What the day loop asks of a puzzle, whichever kind it is: start with a goal, may the player leave,
// leave, is it won, and what its win stores. The day loop owns the transactions: the win's unlock is
// stored in one with StoreWin, a puzzle's writes during play go through Store, and the interface
// moves only after the commit.
#include <functional>
#include <memory>

#include "core/ContentEnums.h"
#include "platform/core/Event.h"

class Sprite;

struct PuzzleGoal {
    DotType candy = DotType::EMPTY;      // candy puzzle: the colour to collect
    int amount = 0;                      // and how many
    MergeType merge = MergeType::EMPTY;  // merge puzzle: the kind to make
    std::shared_ptr<Sprite> picture;     // the item type the win opens
    int day = 0;                         // the day's index
    ItemType item = ItemType::NONE;      // the item type the win opens
};

class PuzzleSession {
public:
    using Writes = std::function<void()>;

    virtual ~PuzzleSession() = default;

    virtual void StartPuzzle(const PuzzleGoal& goal) = 0;
    virtual bool CanLeave() const = 0;
    // Leaves the open puzzle unwon; false (nothing done) once its win is under way.
    virtual bool Leave() = 0;
    virtual bool IsWon() const = 0;
    // The puzzle's part of the transaction that stores its win's unlock.
    virtual void StoreWin() {}

    // Raised after the win and its panels, outside any transaction.
    Event<> OnRequiredItemTargetComplete;

    // The day loop's transaction for what the puzzle stores while it is played (a board with the
    // coins it paid); without one set, the writes are a transaction of their own.
    std::function<void(const Writes&)> transaction;
    void Store(const Writes& writes) const;
};
