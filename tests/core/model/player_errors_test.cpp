// SPDX-License-Identifier: GPL-3.0-or-later
// The video engine's failures as the coach reads them.

#include "core/model/player_errors.h"

#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Checks that a failure reported by the video engine, as a kind and an English detail, becomes one
// short French reason. The detail decides when its wording is known, and otherwise the kind does.
// The same failures are worded differently for a file and for a stream address, which is chosen by
// the last argument of playerErrorText. The first table is used for both: for its exact texts as
// files, then to check that none of them mentions a file when the source is a stream.
TEST(PlayerErrors, TheEnginesCommonFailuresReadInFrench)
{
    struct Case {
        // Not enough alone: the row "Could not determine type of stream." expects the same text
        // under Format and Resource, so the detail wins. An unknown detail falls back on the kind,
        // as "Unknown failure" under Resource gives the text for a missing file.
        PlayerErrorKind kind;
        const char *detail; // as GStreamer and Qt Multimedia word it
        const char *expected;
    };
    // Empty details are included because network and access errors must be understood from the
    // kind alone. The row with a quoted path shows that the known wording is found inside a longer
    // message.
    const Case cases[] = {
        {PlayerErrorKind::Format, "Could not determine type of stream.", "ce fichier n'est pas une vid\u00e9o"},
        {PlayerErrorKind::Resource, "Could not determine type of stream.", "ce fichier n'est pas une vid\u00e9o"},
        {PlayerErrorKind::Resource, "This appears to be a text file", "ce fichier n'est pas une vid\u00e9o"},
        {PlayerErrorKind::Format, "This file contains no playable streams.", "aucune piste lisible dans ce fichier"},
        {PlayerErrorKind::Resource, "Resource not found.", "fichier introuvable"},
        {PlayerErrorKind::Resource, "Could not open file \"/x.mp4\" for reading: No such file or directory",
         "fichier introuvable"},
        {PlayerErrorKind::Resource, "Could not resolve server name.",
         "r\u00e9seau injoignable, v\u00e9rifie le Wi-Fi et l'adresse du flux"},
        {PlayerErrorKind::Network, "", "r\u00e9seau injoignable, v\u00e9rifie le Wi-Fi et l'adresse du flux"},
        {PlayerErrorKind::Resource, "Could not open resource for reading: Permission denied", "acc\u00e8s refus\u00e9"},
        {PlayerErrorKind::AccessDenied, "", "acc\u00e8s refus\u00e9"},
        {PlayerErrorKind::Resource, "Unknown failure", "fichier introuvable"},
        {PlayerErrorKind::Other, "Internal data stream error.", "erreur de lecture"},
        {PlayerErrorKind::Other, "", "erreur de lecture"},
    };
    // The last argument is left out here, which means that the source is a file.
    for (const Case &c : cases)
        EXPECT_EQ(playerErrorText(c.kind, QString::fromUtf8(c.detail)), QString::fromUtf8(c.expected)) << c.detail;

    // A stream address is no file: the same failures there name the server or the stream.
    const Case streams[] = {
        {PlayerErrorKind::Resource, "Resource not found.", "aucun flux \u00e0 cette adresse"},
        {PlayerErrorKind::Resource, "Unknown failure", "aucun flux \u00e0 cette adresse"},
        {PlayerErrorKind::Format, "Could not determine type of stream.",
         "le serveur du flux ne r\u00e9pond pas ou ne diffuse pas de vid\u00e9o"},
        {PlayerErrorKind::Format, "", "le serveur du flux ne r\u00e9pond pas ou ne diffuse pas de vid\u00e9o"},
        {PlayerErrorKind::Format, "This file contains no playable streams.", "aucune piste lisible dans ce flux"},
    };
    // Passing true marks the source as a stream, so a missing resource becomes an address without
    // a stream, and an unreadable format points to the server.
    for (const Case &c : streams)
        EXPECT_EQ(playerErrorText(c.kind, QString::fromUtf8(c.detail), true), QString::fromUtf8(c.expected))
            << c.detail;
    // Runs the file table again as streams and looks only for the word "fichier". A new row in
    // that table is thus checked for streams too, without writing its stream text.
    for (const Case &c : cases)
        EXPECT_FALSE(playerErrorText(c.kind, QString::fromUtf8(c.detail), true).contains(QStringLiteral("fichier")))
            << c.detail;
}

} // namespace
} // namespace velorix::testing
