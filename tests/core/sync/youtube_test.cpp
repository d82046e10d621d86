// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/youtube.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

TEST(YoutubeId, FindsTheIdInEachKindOfLinkOrAlone)
{
    const struct {
        const char *text;
        const char *id; // nullptr: not recognised
    } cases[] = {
        {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ?t=42", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s", "dQw4w9WgXcQ"},
        {"https://m.youtube.com/watch?feature=share&v=a-b_c-D_e-F", "a-b_c-D_e-F"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQX", "dQw4w9WgXcQ"}, // 12 id characters: the first 11
        {"https://youtube.com/shorts/abcDEF12_-x", "abcDEF12_-x"},
        {"https://www.youtube.com/embed/abcDEF12_-x?autoplay=1", "abcDEF12_-x"},
        {"Regarde : https://youtu.be/dQw4w9WgXcQ !", "dQw4w9WgXcQ"},
        {"  https://youtu.be/dQw4w9WgXcQ\n", "dQw4w9WgXcQ"},
        // the patterns are tried in order
        {"https://youtu.be/AAAAAAAAAAA?v=BBBBBBBBBBB", "AAAAAAAAAAA"},
        {"https://www.youtube.com/embed/AAAAAAAAAAA?v=BBBBBBBBBBB", "BBBBBBBBBBB"},
        {"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {" dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"dQw4w9WgXc", nullptr},
        {"dQw4w9WgXcQQ", nullptr},
        {"dQw4w9WgX.Q", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"https://www.youtube.com/watch?v=short", nullptr},
        {"https://www.youtube.com/watch?vv=dQw4w9WgXcQ", nullptr},
        {"https://YOUTU.BE/dQw4w9WgXcQ", nullptr}, // case-sensitive
        {"https://www.youtube.com/channel/UCdQw4w9WgXcQ", nullptr},
        {"https://vimeo.com/76979871", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> id = extractYoutubeId(QString::fromUtf8(c.text));
        if (c.id)
            EXPECT_EQ(id, QString::fromUtf8(c.id)) << c.text;
        else
            EXPECT_EQ(id, std::nullopt) << c.text;
    }
}

// One tick as the owner runs it: an absent answer is a failed question, which ends the tick.
bool tick(YoutubePoll &poll, std::optional<double> time, std::optional<double> duration, bool noticeEmpty = true,
          bool screenShown = true)
{
    poll.tickStarted();
    if (!time)
        return false;
    poll.timeAnswered(*time);
    if (poll.durationWanted()) {
        if (!duration)
            return false;
        poll.durationAnswered(*duration);
    }
    return poll.tickEnded(noticeEmpty, screenShown);
}

TEST(YoutubePoll, AVideoSilentForFourteenTicksIsAnnouncedOnce)
{
    YoutubePoll poll;
    for (int i = 1; i <= 13; ++i)
        ASSERT_FALSE(tick(poll, 0.0, 0.0)) << "tick " << i;
    EXPECT_TRUE(tick(poll, 0.0, 0.0));
    // The user dismissed the notice: the next ticks do not put it back.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(tick(poll, 0.0, 0.0));
    EXPECT_FALSE(poll.started());
}

TEST(YoutubePoll, FailedTicksCountAndTheNoticeWaitsForItsPlace)
{
    YoutubePoll poll;
    for (int i = 0; i < 13; ++i)
        tick(poll, std::nullopt, std::nullopt);
    EXPECT_FALSE(tick(poll, 0.0, std::nullopt)) << "a failed duration question ends the tick";
    EXPECT_FALSE(tick(poll, 0.0, 0.0, /*noticeEmpty=*/false));
    EXPECT_FALSE(tick(poll, 0.0, 0.0, true, /*screenShown=*/false));
    EXPECT_TRUE(tick(poll, 0.0, 0.0));
    EXPECT_EQ(poll.ticks(), 17);
}

TEST(YoutubePoll, AVideoThatReportsATimeOrADurationIsStarted)
{
    YoutubePoll late; // known length, starts playing after 10 seconds
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(tick(late, 0.0, 5400.0625));
    EXPECT_EQ(late.durationMs(), 5400063) << "halves away from zero";
    EXPECT_FALSE(late.durationWanted());

    YoutubePoll playing; // no duration, but a time
    EXPECT_FALSE(tick(playing, 1.0625, 0.0));
    EXPECT_EQ(playing.positionMs(), 1063);
    EXPECT_TRUE(playing.started());
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(tick(playing, 0.0, 0.0)) << "started never returns to false";
    EXPECT_EQ(playing.positionMs(), 0);
}

} // namespace
