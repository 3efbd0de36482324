/*
 * Answers reads from memory and mirrors each change to the browser as JSON. The constructor fills
 * the memory from the page's entries; later changes update memory first, then pass through Queue
 * as one array item, such as ["set","coins","i",5]. Outside a transaction Queue sends at once;
 * inside one, the items gather in m_pending until the outermost EndTransaction sends or drops them
 * together.
 */
#include "platform/app/web/WebStore.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "platform/core/Log.h"

extern "C" {
// tools/web/library.js
char* makeover_store_entries();
void makeover_store_write(const char* opsJson);
void makeover_store_flush();
int makeover_store_failed();
}

WebStore::WebStore() {
    char* raw = makeover_store_entries();
    const std::string text = raw ? raw : "[]";
    // The text is copied first, as the buffer is this function's to free.
    std::free(raw);
    // With exceptions off, broken JSON gives a discarded value, which the array test below
    // catches.
    const nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
    if (!entries.is_array()) {
        Log::Error("Failed to read the saved state from the browser: it is not a list of entries.");
        return;
    }
    for (const auto& e : entries) {
        if (!e.is_object() || !e.contains("k") || !e["k"].is_string()) continue;
        const std::string key = e["k"];
        const auto& v = e.contains("v") ? e["v"] : nlohmann::json();
        if (e.value("t", "") == "i" && v.is_number_integer()) {
            // Calling the base class directly keeps loaded values from being queued as new writes.
            MemoryStore::SetInt(key, v.get<int>());
        } else if (e.value("t", "") == "s" && v.is_string()) {
            MemoryStore::SetString(key, v.get<std::string>());
        } else {
            Log::ErrorF("Failed to read saved key '{}' from the browser: its entry is not an int or a text.",
                        key);
        }
    }
}

void WebStore::SetInt(const std::string& key, int value) {
    MemoryStore::SetInt(key, value);
    Queue(nlohmann::json::array({"set", key, "i", value}).dump());
}

void WebStore::SetString(const std::string& key, const std::string& value) {
    MemoryStore::SetString(key, value);
    // dump throws on invalid UTF-8 by default; here bad bytes are replaced in what is sent, while
    // MemoryStore got the text as it came.
    Queue(nlohmann::json::array({"set", key, "s", value})
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebStore::DeleteKey(const std::string& key) {
    MemoryStore::DeleteKey(key);
    Queue(nlohmann::json::array({"delete", key})
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebStore::DeleteAll() {
    MemoryStore::DeleteAll();
    Queue(R"(["clear"])");
}

void WebStore::BeginTransaction() {
    MemoryStore::BeginTransaction();
    if (m_depth++ == 0) m_doomed = false;
}

// One rollback at any depth dooms the whole batch: begin, begin, end(false), end(true) sends
// nothing. An end without a begin leaves the queue alone.
void WebStore::EndTransaction(bool commit) {
    MemoryStore::EndTransaction(commit);
    if (m_depth == 0) return;
    if (!commit) m_doomed = true;
    if (--m_depth > 0) return;
    if (m_doomed) {
        m_pending.clear();
        return;
    }
    Send();
}

void WebStore::Queue(std::string op) {
    if (!m_pending.empty()) m_pending += ',';
    m_pending += op;
    if (m_depth == 0) Send();
}

void WebStore::Send() {
    if (m_pending.empty()) return;
    const std::string ops = "[" + m_pending + "]";
    m_pending.clear();
    makeover_store_write(ops.c_str());
}

void WebStore::Flush() {
    makeover_store_flush();
}

bool WebStore::CannotSave() const {
    return makeover_store_failed() != 0;
}
