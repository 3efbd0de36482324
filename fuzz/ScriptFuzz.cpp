// Automation scripts: any bytes are read and checked line by line, or refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto runner = ScriptRunner::FromText("fuzz.txt", text, {}, error);
    if (!runner && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
