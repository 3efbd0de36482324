/*
 * One worker thread parses files into a shared state guarded by a mutex, and the loading thread
 * collects the results by path. Visit parses a file, publishes the result and then recurses into
 * the files its strings name. Take hands a result over and frees its place, which lets a worker
 * held at the limit go on. One condition variable serves both directions, so each waiter tests its
 * own condition. Start fills the state without the lock, which relies on Stop having joined the
 * earlier worker first.
 */
#include "platform/content/JsonReadAhead.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {
struct Parsed {
    bool done = false;
    bool ok = false;
    std::string why;
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Parsed> files;  // being parsed or parsed, not taken yet
    std::map<std::string, Json> parsed;   // their contents
    std::set<std::string> seen;           // taken, or read by the caller before we got to them
    int waiting = 0;                      // parsed and not taken
    bool stop = false;
    bool active = false;
    std::filesystem::path content;
    std::set<std::string> looked;  // ids already looked up (the worker's own)
    std::thread worker;
};

State& Ahead() {
    static State state;
    return state;
}

std::string Key(const std::filesystem::path& path) {
    // Purely lexical, without touching the disk: "content/./a.json" and "content/a.json" share one
    // key.
    return path.lexically_normal().string();
}

// Strings that may be asset ids, in document order.
void CollectIds(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // A cheap filter before any disk lookup: "templates/board" passes, while "Play" has no
        // slash and "../Board" climbs, so both are dropped.
        if (s.size() > 2 && s.size() < 200 && s.find('/') != std::string::npos && s.front() != '/' &&
            s.find(' ') == std::string::npos && s.find("..") == std::string::npos)
            out.push_back(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectIds(item, out);
    }
}

void Visit(State& st, const std::filesystem::path& path) {
    const std::string key = Key(path);
    {
        std::unique_lock lock(st.mutex);
        st.changed.wait(lock, [&st] { return st.stop || st.waiting < JsonReadAhead::kAhead; });
        // Tested after the wait because the caller may have read the file itself meanwhile.
        // Returning here also ends cycles between files that name each other.
        if (st.stop || st.seen.count(key) || st.files.count(key)) return;
        st.files[key];
        st.seen.insert(key);
    }
    bool ok = false;
    Json json;
    std::string why;
    std::string text;
    // Reading and parsing run without the lock, so Take can hand over other files meanwhile.
    const bool readable = ContentJson::ReadText(path, text);
    if (readable) ok = ContentJson::Parse(text, json, why);
    std::vector<std::string> ids;
    if (ok) CollectIds(json, ids);
    {
        std::lock_guard lock(st.mutex);
        // The entry is still there: Take leaves entries that are not done, and Stop clears the map
        // only after the join.
        auto it = st.files.find(key);
        if (!readable) {
            // The caller says why in its own words.
            st.files.erase(it);
            st.seen.erase(key);
        } else {
            it->second.ok = ok;
            it->second.why.swap(why);
            it->second.done = true;
            st.parsed[key].swap(json);
            ++st.waiting;
        }
    }
    st.changed.notify_all();
    for (const std::string& id : ids) {
        if (!st.looked.insert(id).second) continue;
        std::error_code ec;
        const std::filesystem::path next = st.content / (id + ".json");
        if (std::filesystem::is_regular_file(next, ec)) Visit(st, next);
    }
}
}  // namespace

void JsonReadAhead::Start(const std::filesystem::path& contentDir, const std::filesystem::path& first) {
    Stop();
    State& st = Ahead();
    st.content = contentDir;
    st.stop = false;
    st.active = true;
    st.worker = std::thread([&st, first] { Visit(st, first); });
}

void JsonReadAhead::Stop() {
    State& st = Ahead();
    {
        std::lock_guard lock(st.mutex);
        st.stop = true;
    }
    st.changed.notify_all();
    // Joined without holding the lock, since the worker needs it to publish the file in hand.
    if (st.worker.joinable()) st.worker.join();
    std::lock_guard lock(st.mutex);
    st.files.clear();
    st.parsed.clear();
    st.seen.clear();
    st.looked.clear();
    st.waiting = 0;
    st.active = false;
}

bool JsonReadAhead::Take(const std::filesystem::path& path, Json& out, bool& ok, std::string& why) {
    State& st = Ahead();
    std::unique_lock lock(st.mutex);
    if (!st.active) return false;
    const std::string key = Key(path);
    if (!st.files.count(key)) {
        st.seen.insert(key);  // read here: not worth reading ahead any more
        return false;
    }
    st.changed.wait(lock, [&] {
        auto it = st.files.find(key);
        return it == st.files.end() || it->second.done;
    });
    auto it = st.files.find(key);
    // The worker erased the entry because the file could not be read, so the caller tries for
    // itself.
    if (it == st.files.end()) return false;
    out.swap(st.parsed[key]);
    ok = it->second.ok;
    why = std::move(it->second.why);
    st.files.erase(it);
    st.parsed.erase(key);
    --st.waiting;
    lock.unlock();
    st.changed.notify_all();
    return true;
}
