#include "pbx/ops/ReplyVote.h"

#include <gtest/gtest.h>

#include "pbx/ops/ReplyRepeats.h"

#include <vector>

namespace kalvoran {
namespace {

using R = ReplyVote::Result;

TEST(ReplyVote, TwoEqualReadsOfThreeDecide) {
    // `b` differs from `a` in the last byte alone, so a vote that compared less than the whole
    // read would fail here.
    const std::vector<std::uint8_t> a = {1, 2, 3}, b = {1, 2, 4}, c = {9, 9, 9};
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint8_t>> reads;
        // The third read has to be compared with both earlier ones: "first damaged" matches the
        // second read, "second damaged" the first.
        std::vector<R> results;
    } cases[] = {
        {"equal at once", {a, a}, {R::AskAgain, R::Agreed}},
        {"first damaged", {b, a, a}, {R::AskAgain, R::AskAgain, R::Agreed}},
        {"second damaged", {a, b, a}, {R::AskAgain, R::AskAgain, R::Agreed}},
        {"three different", {a, b, c}, {R::AskAgain, R::AskAgain, R::Disagree}},
    };
    for (const Case& k : cases) {
        ReplyVote vote;
        for (std::size_t i = 0; i < k.reads.size(); ++i)
            EXPECT_EQ(vote.Offer(8, k.reads[i]), k.results[i]) << k.name << " read " << i + 1;
        if (k.results.back() == R::Agreed) {
            const auto agreed = vote.Agreed();
            EXPECT_EQ(std::vector<std::uint8_t>(agreed.begin(), agreed.end()), a) << k.name;
        }
    }
    // Another index starts a new vote: an earlier packet's read never counts.
    ReplyVote vote;
    EXPECT_EQ(vote.Offer(0, a), R::AskAgain);
    EXPECT_EQ(vote.Offer(8, a), R::AskAgain);
    EXPECT_EQ(vote.Offer(8, a), R::Agreed);
}

// What both downloads ask again, and when they give up.
TEST(ReplyRepeats, VotesWhenReadTwiceAndAsksAgainForAGarbledReplyThreeTimes) {
    const std::vector<std::uint8_t> a = {1, 2, 3};
    ReplyRepeats repeats;
    int asked = 0, given = 0;
    const auto again = [&] { ++asked; };
    const auto up = [&] { ++given; };

    // Read once, a reply is taken as it came.
    const auto once = repeats.Vote(false, 8, a, again, up);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->data(), a.data());
    // Read twice: asked again, then the agreed records.
    EXPECT_FALSE(repeats.Vote(true, 8, a, again, up));
    const auto twice = repeats.Vote(true, 8, a, again, up);
    ASSERT_TRUE(twice);
    EXPECT_EQ(std::vector<std::uint8_t>(twice->begin(), twice->end()), a);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(given, 0);

    // Garbled three times in a row: asked again each time; the fourth gives up.
    asked = 0;
    for (int i = 0; i < kGarbledRepeats; ++i)
        repeats.Stored(false, again, up);
    EXPECT_EQ(asked, kGarbledRepeats);
    EXPECT_EQ(given, 0);
    repeats.Stored(false, again, up);
    EXPECT_EQ(given, 1);
    // A plausible reply between them gives the next index its repeats again.
    repeats.Reset();
    asked = given = 0;
    repeats.Stored(false, again, up);
    repeats.Stored(true, again, up);
    for (int i = 0; i < kGarbledRepeats; ++i)
        repeats.Stored(false, again, up);
    EXPECT_EQ(asked, kGarbledRepeats + 1);
    EXPECT_EQ(given, 0);
}

} // namespace
} // namespace kalvoran
