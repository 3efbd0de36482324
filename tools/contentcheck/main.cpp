// contentcheck: checks the shipped content and writes its difficulty report.
//   contentcheck [--content DIR] [--cooked DIR] [--runs N] [--report FILE.md]
// Exits 1 naming every broken file, the place in it and the rule, 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/contentcheck/ContentChecker.h"

// Turns the command line into Options, runs Check once and splits its result: the report goes to a
// file or stdout, the findings to stderr. The report is written before the findings decide the
// exit code, so content with broken rules still gets its tables. A report that cannot be written
// also ends with 2, before a finding is printed.
int main(int argc, char** argv) {
    ContentCheck::Options options;
    options.content = "content";
    options.cooked = "build/cooked";
    std::string report;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so this is tested before the name is looked at; a lone
        // unknown word at the end gets this message, not the usage line.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "contentcheck: '%s' needs a value\n", a.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        if (a == "--content") {
            options.content = value;
        } else if (a == "--cooked") {
            options.cooked = value;
        } else if (a == "--runs") {
            // atoi gives 0 for text that does not start with a number, so the test for less than 1
            // turns that away too.
            options.runs = std::atoi(value.c_str());
            if (options.runs < 1) {
                std::fprintf(stderr, "contentcheck: --runs takes a count of 1 or more, not '%s'\n",
                             value.c_str());
                return 2;
            }
        } else if (a == "--report") {
            report = value;
        } else {
            std::fprintf(
                stderr, "Usage: contentcheck [--content DIR] [--cooked DIR] [--runs N] [--report FILE.md]\n");
            return 2;
        }
    }
    const ContentCheck::Result result = ContentCheck::Check(options);
    if (!report.empty()) {
        std::ofstream out(report, std::ios::trunc);
        out << result.report;
        // A failed open or write leaves the stream in a failed state, and flushing here brings out
        // buffered write errors while they can still change the exit code.
        if (!out.flush()) {
            std::fprintf(stderr, "contentcheck: cannot write the report '%s'\n", report.c_str());
            return 2;
        }
    } else {
        std::fputs(result.report.c_str(), stdout);
    }
    for (const auto& finding : result.findings) std::fprintf(stderr, "%s\n", finding.Text().c_str());
    if (!result.findings.empty()) {
        std::fprintf(stderr, "contentcheck: %zu problem(s)\n", result.findings.size());
        return 1;
    }
    return 0;
}
