// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/stream_address.h"
#include "core/sync/associate_video.h"

#include <gtest/gtest.h>

using namespace velorix;

namespace {

TEST(AssociateVideo, ReadsTheOffsetAsSignedWholeSeconds)
{
    const struct {
        const char *text;
        int seconds;
    } cases[] = {
        {"30", 30},
        {"+15", 15},
        {"-10", -10},
        {"  -45 ", -45},
        {"007", 7},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"15s", 0},
        {"1.5", 0},
        {"1 000", 0},
        {"0x1F", 0},
        {"+", 0},
        {"--5", 0},
        {"+-5", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseVideoOffsetSeconds(QString::fromUtf8(c.text)), c.seconds) << '"' << c.text << '"';
    EXPECT_EQ(parseVideoOffsetSeconds(QStringLiteral("\u0663")), 0) << "only ASCII digits";
}

TEST(AssociateVideo, RefusesAMissingFileOrLinkAndOtherwiseGivesTheOffset)
{
    using M = VideoSourceMode;
    const struct {
        M mode;
        bool fileChosen;
        const char *link;
        const char *offset;
        std::variant<int, QString> expected;
    } cases[] = {
        {M::File, false, "https://example.org/live.m3u8", "12", kChooseVideoFileMessage},
        {M::File, true, "", "+15", 15},
        {M::Live, true, "  ", "12", kEnterVideoLinkMessage},
        {M::Live, false, " https://example.org/live.m3u8 ", "abc", 0},
        {M::Live, false, " rtsp://cam.local/live", "0", kRtmpRtspRefusedMessage},
        {M::Live, false, "rtmp://cam.local/live", "0", kRtmpRtspRefusedMessage},
        {M::Live, false, "RTSP://cam.local/live", "0", 0}, // the prefixes are exact
        {M::Youtube, false, "", "-5", kEnterVideoLinkMessage},
        {M::Youtube, false, "https://youtu.be/dQw4w9WgXcQ", "-5", -5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkAssociateVideo(c.mode, c.fileChosen, QString::fromUtf8(c.link), QString::fromUtf8(c.offset)),
                  c.expected)
            << int(c.mode) << " " << c.fileChosen << " '" << c.link << "'";
}

TEST(StreamAddress, UserNameAndPasswordAreLeftOut)
{
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"rtsp://coach:s3cret@10.0.0.2:8554/live", "rtsp://10.0.0.2:8554/live"},
        {"http://coach:p@ss@relay.local/x.m3u8?token=a@b", "http://relay.local/x.m3u8?token=a@b"},
        {"coach:s3cret@10.0.0.2/live.m3u8", "10.0.0.2/live.m3u8"}, // no scheme
        {"http://relay.local/live@home.m3u8", "http://relay.local/live@home.m3u8"},
        {"http://relay.local", "http://relay.local"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(addressWithoutUserInfo(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
}

} // namespace
