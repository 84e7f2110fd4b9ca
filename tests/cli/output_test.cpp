#include "output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace leontief::cli {
namespace {

// How a run hands texts over: copied, or kept where they are until released.
struct Handed {
    std::string text;
    bool kept;
    bool releaseAfter = false;
};

std::string Expected(const std::vector<Handed>& texts) {
    std::string all;
    for (const Handed& handed : texts) {
        all += handed.text;
    }
    return all;
}

void Hand(Output& out, const std::vector<Handed>& texts) {
    for (const Handed& handed : texts) {
        if (handed.kept) {
            out.WriteKept(handed.text);
        } else {
            out.Write(handed.text);
        }
        if (handed.releaseAfter) {
            out.Release();
        }
    }
    out.Flush();
}

std::string ReadBack(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    return text;
}

// Kept texts short and long, between copied ones, past a block's size and a pipe's, each in
// its place: a kept text goes out from where it is, the copied ones around it from the buffer.
const std::vector<std::vector<Handed>>& Runs() {
    static const std::vector<std::vector<Handed>> runs = {
        {{"a\n", true}, {"b\n", false}, {std::string(600, 'k'), true}, {"\n", false}},
        {{std::string(700, 'x'), true}, {std::string(900, 'y'), true}, {"z", true}},
        {{"head ", false},
         {std::string(300000, 'L'), true},
         {" tail", false},
         {std::string(513, 'm'), true, true},
         {"after release", false}},
        [] {
            std::vector<Handed> many;
            for (int i = 0; i < 3000; ++i) {
                many.push_back(
                    {std::string(512 + static_cast<std::size_t>(i % 7), char('a' + i % 26)), true,
                     i % 500 == 0});
                many.push_back({i % 2 == 0 ? "\n" : "", false});
            }
            return many;
        }(),
    };
    return runs;
}

TEST(Output, KeptAndCopiedTextsReachAFileInTheirOrder) {
    for (const std::vector<Handed>& run : Runs()) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        Output out(file);
        std::fputs("before ", file); // what the C stream holds goes first
        Hand(out, run);
        EXPECT_EQ(ReadBack(file), "before " + Expected(run));
        std::fclose(file);
    }
}

#ifndef _WIN32
// The pipe's reader is a thread of its own, which the WebAssembly build (no threads) cannot start.
#ifndef __EMSCRIPTEN__
TEST(Output, KeptTextsLargerThanAPipeReachItsReader) {
    for (const std::vector<Handed>& run : Runs()) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        std::string read;
        std::thread reader([&read, end = ends[0]] {
            char buffer[1000]; // small reads, so the writer waits and writes the rest later
            for (ssize_t got; (got = ::read(end, buffer, sizeof buffer)) > 0;) {
                read.append(buffer, static_cast<std::size_t>(got));
            }
        });
        std::FILE* file = fdopen(ends[1], "w");
        ASSERT_NE(file, nullptr);
        {
            Output out(file);
            Hand(out, run);
        }
        std::fclose(file);
        reader.join();
        close(ends[0]);
        EXPECT_EQ(read, Expected(run));
    }
}
#endif

TEST(Output, AFailedWriteOfKeptTextsIsAWriteFailureAndLeavesNothingPending) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full";
    }
    Output out(full);
    const std::string kept(4000, 'k');
    out.Write("copied");
    out.WriteKept(kept);
    try {
        out.Flush();
        ADD_FAILURE() << "the write to a full device succeeded";
    } catch (const WriteFailure& e) {
        EXPECT_STREQ(e.what(), "No space left on device");
    }
    out.Release(); // nothing kept is left to write
    std::fclose(full);
}
#endif

} // namespace
} // namespace leontief::cli
