// SPDX-License-Identifier: GPL-3.0-or-later
// "Exporter en CSV", "Exporter le rapport en PDF", the end-of-match export, and the exchange
// files of a match and of the custom actions, driven through the fake ports.

#include "core/export/csv_export.h"
#include "core/export/exchange.h"
#include "core/export/pdf_report.h"
#include "storage_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>

namespace velorix::testing {
namespace {

// A refusal comes at once; a build with the sanitizers runs many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kAtOnceMs = 60000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kAtOnceMs = 60000;
#else
constexpr qint64 kAtOnceMs = 2000;
#endif
#else
constexpr qint64 kAtOnceMs = 2000;
#endif

class ExportFlow : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        startedMatch();
        st().autosave().persistState();
        ASSERT_TRUE(QFile::exists(autosave()));
    }
    QString folder(const QString &relative) const { return m_tmp.filePath(relative); }
    QString makeFolder(const QString &relative) const
    {
        QDir().mkpath(folder(relative));
        return folder(relative);
    }
    QString csvName() const { return csvFileName(rig->clock.nowLocal()); }
    const ShownMessage &lastMessage() const { return rig->messages.shown.back(); }
    // A plain file where a folder is expected: every write into it fails, even as root.
    void blockWith(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(writeFileAtomically(path, "x"));
    }
    void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(writeFileAtomically(path, bytes));
    }
    // Every library file and its bytes.
    QMap<QString, QByteArray> libraryContents() const
    {
        QMap<QString, QByteArray> out;
        for (const QString &name : libraryFiles())
            out[name] = readWholeFile(appDir() + QStringLiteral("/saved_matches/") + name).value_or(QByteArray());
        return out;
    }
    Json savedEntry()
    {
        const auto id = st().library().saveMatchToLibrary(std::nullopt);
        EXPECT_TRUE(id);
        return readJson(libraryFile(id.value_or(QString())));
    }
};

TEST_F(ExportFlow, CsvGoesToTheFirstFolderThatExistsAndTheAutosaveStaysDuringTheMatch)
{
    struct Case {
        const char *name;
        QStringList env;     // "KEY=relative folder"
        QStringList folders; // made before the export
        QString expected;    // relative folder, or empty for the app data folder
    };
    const QList<Case> cases = {
        {"desktop first", {"HOME=h1"}, {"h1/Desktop", "h1/Documents"}, "h1/Desktop"},
        {"documents when no desktop", {"HOME=h2"}, {"h2/Documents"}, "h2/Documents"},
        {"home wins over userprofile", {"HOME=h3", "USERPROFILE=u3"}, {"u3/Desktop", "h3/Documents"}, "h3/Documents"},
        {"userprofile without home", {"USERPROFILE=u4"}, {"u4/Desktop"}, "u4/Desktop"},
        {"app data folder without either", {}, {}, {}},
        {"app data folder when home has neither", {"HOME=h5"}, {"h5"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rig->environment.clear();
        for (const QString &kv : c.env)
            rig->environment.insert(kv.section(u'=', 0, 0), folder(kv.section(u'=', 1)));
        for (const QString &f : c.folders)
            makeFolder(f);
        st().autosave().persistState();
        rig->messages.shown.clear();

        st().exports().exportToCSV();

        const QString path = (c.expected.isEmpty() ? appDir() : folder(c.expected)) + u'/' + csvName();
        EXPECT_EQ(readWholeFile(path), matchCsv(st().state()));
        ASSERT_EQ(rig->messages.shown.size(), 1u);
        EXPECT_EQ(lastMessage().text, QStringLiteral("\u2705 CSV sauvegard\u00e9 : ") + path);
        EXPECT_EQ(lastMessage().color, 0xFF388E3C);
        EXPECT_TRUE(lastMessage().centred);
        // A crash in the next break must still find the match to offer back.
        EXPECT_TRUE(QFile::exists(autosave()));
    }
}

TEST_F(ExportFlow, CsvWithNowhereToGoKeepsTheAutosave)
{
    rig->environment.insert(QStringLiteral("HOME"), makeFolder(QStringLiteral("home2")));
    blockWith(folder(QStringLiteral("home2/Desktop")));                    // a file, not a folder
    QDir().mkpath(folder(QStringLiteral("home2/Documents/") + csvName())); // a folder takes the name
    QDir().mkpath(appDir() + u'/' + csvName());

    st().exports().exportToCSV();

    ASSERT_EQ(rig->messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage().text,
              QStringLiteral("\u274C Impossible de sauvegarder le CSV (aucun emplacement accessible). Tes donn\u00e9es "
                             "restent dans l'historique et dans la sauvegarde automatique."));
    EXPECT_EQ(lastMessage().color, 0xFFD32F2F);
    EXPECT_TRUE(QFile::exists(autosave()));
}

TEST_F(ExportFlow, PdfGoesToTheFirstFolderThatExistsAndSaysWhenNoneTakesIt)
{
    rig->environment.insert(QStringLiteral("HOME"), makeFolder(QStringLiteral("h")));
    makeFolder(QStringLiteral("h/Documents"));
    st().exports().exportToPdf();
    const QString path = folder(QStringLiteral("h/Documents/")) + pdfReportFileName(rig->clock.nowLocal());
    const auto bytes = readWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("%PDF"));
    EXPECT_EQ(lastMessage().text, QStringLiteral("\u2705 Rapport PDF sauvegard\u00e9 : ") + path);
    EXPECT_EQ(lastMessage().color, 0xFF388E3C);
    EXPECT_TRUE(QFile::exists(autosave())); // only the CSV export lets the autosave go

    rig->environment.clear();
    QDir().mkpath(appDir() + u'/' + pdfReportFileName(rig->clock.nowLocal()));
    st().exports().exportToPdf();
    EXPECT_EQ(lastMessage().text,
              QStringLiteral("\u274C Impossible de sauvegarder le PDF (aucun emplacement accessible)."));
    EXPECT_EQ(lastMessage().color, 0xFFF44336);
    EXPECT_EQ(lastMessage().durationMs, 4000);
}

TEST_F(ExportFlow, NoMessageOnceTheScreenIsGone)
{
    rig->screen.shown = false;
    st().exports().exportToCSV();
    EXPECT_TRUE(QFile::exists(appDir() + u'/' + csvName()));
    rig->files.jsonAnswer = QStringLiteral("match.txt");
    EXPECT_FALSE(st().exports().importMatch());
    EXPECT_TRUE(rig->messages.shown.empty());
}

TEST_F(ExportFlow, TheEndOfTheMatchExportsTheMatchJustPlayedThenResets)
{
    for (const ExportChoice choice : {ExportChoice::Csv, ExportChoice::Pdf, ExportChoice::Skip}) {
        SCOPED_TRACE(int(choice));
        startedMatch();
        QDir(appDir()).removeRecursively();
        ASSERT_TRUE(st().autosave().initAppDir());
        rig->dialogs.asked.clear();
        rig->dialogs.exportAnswer = choice;
        const QByteArray csvBefore = matchCsv(st().state());

        st().clock().endMatch();

        EXPECT_EQ(rig->dialogs.asked.mid(1),
                  (QStringList{QStringLiteral("name"), QStringLiteral("export"), QStringLiteral("next")}));
        EXPECT_FALSE(st().state().matchStarted);
        const QString csv = appDir() + u'/' + csvName();
        const QString pdf = appDir() + u'/' + pdfReportFileName(rig->clock.nowLocal());
        EXPECT_EQ(QFile::exists(csv), choice == ExportChoice::Csv);
        EXPECT_EQ(QFile::exists(pdf), choice == ExportChoice::Pdf);
        if (choice == ExportChoice::Csv) {
            EXPECT_EQ(readWholeFile(csv), csvBefore);
        }
    }
}

TEST_F(ExportFlow, ACsvAtTheEndKeepsTheAutosaveTheLibraryCouldNotTake)
{
    blockWith(appDir() + QStringLiteral("/saved_matches"));
    rig->dialogs.exportAnswer = ExportChoice::Csv;
    st().clock().endMatch();
    EXPECT_TRUE(QFile::exists(appDir() + u'/' + csvName()));
    EXPECT_TRUE(QFile::exists(autosave())); // the only copy of the match
}

TEST(ExchangeNames, FileNameAndSubjectOfAMatch)
{
    struct Case {
        Json entry;
        QString name;
        QString file;
    };
    const QList<Case> cases = {
        {{{"label", "Orvane \u2013 La Ferri\u00e8re, J5"}, {"homeName", "x"}},
         QStringLiteral("Orvane \u2013 La Ferri\u00e8re, J5"),
         QStringLiteral("velorix_Orvane_La_Ferri_re_J5.json")},
        {{{"label", "  J5  "}}, QStringLiteral("J5"), QStringLiteral("velorix_J5.json")},
        {{{"label", "   "}, {"homeName", "Orvane"}, {"opponentName", ""}},
         QStringLiteral("Orvane_vs_"),
         QStringLiteral("velorix_Orvane_vs_.json")},
        {{{"label", nullptr}, {"homeName", " orvane "}},
         QStringLiteral(" orvane _vs_Adversaire"),
         QStringLiteral("velorix__orvane__vs_Adversaire.json")},
        {Json::object(), QStringLiteral("Match_vs_Adversaire"), QStringLiteral("velorix_Match_vs_Adversaire.json")},
        {{{"label", "../../.ssh/id"}}, QStringLiteral("../../.ssh/id"), QStringLiteral("velorix__ssh_id.json")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.dump());
        EXPECT_EQ(matchExchangeName(asLibraryEntry(c.entry)), c.name);
        EXPECT_EQ(matchExchangeFileName(c.name), c.file);
    }
    EXPECT_EQ(matchShareSubject(QStringLiteral("J5")), QStringLiteral("Match Velorix \u2014 J5"));
}

TEST_F(ExportFlow, AMatchIsSharedAsItsLibraryEntryAndComesBackAsANewOne)
{
    Json entry = savedEntry();
    entry["label"] = "J5 \u00e0 domicile";
    entry["streamUrl"] = "http://coach:s3cret@10.0.0.2:8888/terrain/index.m3u8";
    entry["lastLocalVideoPath"] = "/home/coach/Vid\u00e9os/J5 Orvane.mp4";
    rig->screen.size = QSize(1280, 801);
    ASSERT_TRUE(QDir(rig->temporaryDir).removeRecursively()); // cleaned away by the system: made again
    st().exports().exportMatch(asLibraryEntry(entry));

    ASSERT_EQ(rig->share.shared.size(), 1u);
    const FakeShare::Shared &shared = rig->share.shared[0];
    const QString file = rig->temporaryDir + QStringLiteral("/velorix_J5_domicile.json");
    EXPECT_EQ(shared.paths, QStringList{file});
    // Sent whole, but the stream's password and the sender's folders stay here.
    Json sent = entry;
    sent["streamUrl"] = "http://10.0.0.2:8888/terrain/index.m3u8";
    sent.erase("lastLocalVideoPath");
    EXPECT_EQ(readWholeFile(file), encodeCompact(sent));
    EXPECT_EQ(shared.subject, QStringLiteral("Match Velorix \u2014 J5 \u00e0 domicile"));
    EXPECT_EQ(shared.text,
              QStringLiteral("Match Velorix \u00e0 importer (dans l'appli : Mes matchs \u2192 Importer un match)."));
    EXPECT_EQ(shared.anchor, QRectF(639, 399.5, 2, 2));

    // Received twice, under a name in capitals: two new entries, each with its own id.
    const QString received = folder(QStringLiteral("inbox/MATCH.JSON"));
    write(received, *readWholeFile(file));
    rig->files.jsonAnswer = received;
    rig->clock.ms += 60000;
    EXPECT_TRUE(st().exports().importMatch());
    EXPECT_TRUE(st().exports().importMatch());
    EXPECT_EQ(
        lastMessage().text,
        QStringLiteral("Match import\u00e9. Associez la vid\u00e9o re\u00e7ue si besoin depuis le menu du match."));
    EXPECT_EQ(lastMessage().durationMs, 4000);

    const QStringList files = libraryFiles();
    ASSERT_EQ(files.size(), 3);
    for (const QString &name : files) {
        Json stored = readJson(appDir() + QStringLiteral("/saved_matches/") + name);
        if (stored["savedMatchId"] == entry["savedMatchId"])
            continue;
        EXPECT_EQ(stored["savedMatchId"], name.chopped(5).toStdString());
        EXPECT_EQ(stored["savedAt"], isoLocalDateTime(rig->clock.nowLocal()).toStdString());
        stored["savedMatchId"] = entry["savedMatchId"];
        stored["savedAt"] = entry["savedAt"];
        EXPECT_TRUE(stored["lastLocalVideoPath"].is_null());
        stored.erase("lastLocalVideoPath");
        EXPECT_EQ(stored, sent); // nothing else added or removed
    }
}

TEST_F(ExportFlow, OnlyAVideoFileOfTheMatchTravelsWithIt)
{
    const QString video = folder(QStringLiteral("videos/match.MP4"));
    write(video, "video");
    const QString secret = folder(QStringLiteral("home/.ssh/id_ed25519"));
    write(secret, "secret");
    makeFolder(QStringLiteral("videos/folder.mp4"));
    const QString link = folder(QStringLiteral("videos/link.mp4"));
    ASSERT_TRUE(QFile::link(secret, link));

    struct Case {
        const char *name;
        Json fields;
        bool videoShared;
    };
    const std::string videoPath = video.toStdString();
    const QList<Case> cases = {
        {"local video", {{"lastLocalVideoPath", videoPath}, {"isLiveMode", false}}, true},
        {"live stream", {{"lastLocalVideoPath", videoPath}, {"isLiveMode", true}}, false},
        {"youtube", {{"lastLocalVideoPath", videoPath}, {"isYoutubeMode", true}}, false},
        {"no path", {{"lastLocalVideoPath", nullptr}}, false},
        {"file gone", {{"lastLocalVideoPath", folder(QStringLiteral("videos/gone.mp4")).toStdString()}}, false},
        {"not a video", {{"lastLocalVideoPath", secret.toStdString()}}, false},
        {"a folder", {{"lastLocalVideoPath", folder(QStringLiteral("videos/folder.mp4")).toStdString()}}, false},
        {"a link to another file", {{"lastLocalVideoPath", link.toStdString()}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json entry = {{"homeName", "Orvane"}, {"database", Json::array()}};
        entry.update(c.fields);
        rig->share.shared.clear();
        st().exports().exportMatch(asLibraryEntry(entry));
        ASSERT_EQ(rig->share.shared.size(), 1u);
        const QStringList paths = rig->share.shared[0].paths;
        EXPECT_EQ(paths.size(), c.videoShared ? 2 : 1);
        if (c.videoShared) {
            EXPECT_EQ(paths.value(1), video);
        }
        EXPECT_FALSE(readJson(paths.value(0)).contains("lastLocalVideoPath")); // the sender's folders
        EXPECT_EQ(rig->share.shared[0].anchor, QRectF(0, 0, 1, 1));            // no screen size known
    }
}

TEST_F(ExportFlow, ExportsThatCannotWriteSaySo)
{
    blockWith(rig->temporaryDir);
    st().exports().exportMatch(asLibraryEntry(savedEntry()));
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Export impossible : ")))
        << lastMessage().text.toStdString();
    rig->messages.shown.clear();
    st().exports().exportCustomActions();
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Export impossible : ")))
        << lastMessage().text.toStdString();
    EXPECT_TRUE(rig->share.shared.empty());
}

TEST_F(ExportFlow, AReceivedMatchIsRefusedUnlessItCouldBeOpened)
{
    Json valid = savedEntry();
    const QStringList before = libraryFiles();
    Json badEvent = valid;
    badEvent["database"] = Json::array({{{"team", "HOME"}, {"actionTitle", "\U0001F7E2 But"}}}); // no time
    Json badScore = valid;
    badScore["homeScore"] = 2.5;
    Json noEvents = valid;
    noEvents.erase("database");
    Json nullEvents = valid;
    nullEvents["database"] = nullptr;

    const QString notAMatchFile = QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par "
                                                 "\"Exporter le match\" (pas un autre document).");
    const QString unreadable = QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export de match Velorix valide.");
    const QString unrecognised = QStringLiteral("Ce fichier n'est pas reconnu comme un export de match Velorix.");
    struct Case {
        const char *name;
        QString file;
        std::optional<QByteArray> bytes; // nothing: the file is not there
        QString message;
    };
    const QList<Case> cases = {
        {"not a .json name", QStringLiteral("match.txt"), encodeCompact(valid), notAMatchFile},
        {"missing file", QStringLiteral("gone.json"), std::nullopt, unreadable},
        {"not JSON", QStringLiteral("a.json"), QByteArray("{\"database\": ["), unreadable},
        {"an array", QStringLiteral("b.json"), QByteArray("[{\"database\": []}]"), unreadable},
        {"no events", QStringLiteral("c.json"), encodeCompact(noEvents), unrecognised},
        {"null events", QStringLiteral("d.json"), encodeCompact(nullEvents), unrecognised},
        {"an event without its time", QStringLiteral("e.json"), encodeCompact(badEvent), unrecognised},
        {"a score with a fraction", QStringLiteral("f.json"), encodeCompact(badScore), unrecognised},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder(QStringLiteral("inbox/")) + c.file;
        if (c.bytes)
            write(path, *c.bytes);
        rig->files.jsonAnswer = path;
        rig->messages.shown.clear();
        EXPECT_FALSE(st().exports().importMatch());
        ASSERT_EQ(rig->messages.shown.size(), 1u);
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(libraryFiles(), before);
    }

    // Cancelled: nothing at all.
    rig->files.jsonAnswer.reset();
    rig->messages.shown.clear();
    EXPECT_FALSE(st().exports().importMatch());
    EXPECT_TRUE(rig->messages.shown.empty());

    // A good file the library cannot take.
    const QString good = folder(QStringLiteral("inbox/good.json"));
    write(good, encodeCompact(valid));
    rig->files.jsonAnswer = good;
    QDir(appDir() + QStringLiteral("/saved_matches")).removeRecursively();
    blockWith(appDir() + QStringLiteral("/saved_matches"));
    EXPECT_FALSE(st().exports().importMatch());
    EXPECT_EQ(lastMessage().text, QStringLiteral("Import impossible."));
}

// A received match: the crafted files a review sent, each refused with the message the coach
// reads, nothing stored, and the library's entries left byte for byte.
TEST_F(ExportFlow, AReceivedMatchBeyondWhatAMatchHoldsIsRefusedWhole)
{
    const Json valid = savedEntry();
    const QString unreadable = QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export de match Velorix valide.");
    const QString unrecognised = QStringLiteral("Ce fichier n'est pas reconnu comme un export de match Velorix.");
    const auto with = [&](const char *key, Json value) {
        Json j = valid;
        j[key] = std::move(value);
        return encodeCompact(j);
    };
    const auto numbers = [](int count) {
        Json a = Json::array();
        for (int i = 0; i < count; ++i)
            a.push_back(i);
        return a;
    };
    const auto events = [&](int count) {
        Json a = Json::array();
        const Json one = valid["database"][0];
        for (int i = 0; i < count; ++i)
            a.push_back(one);
        return a;
    };
    const std::string name200(200, 'n');
    const std::string name201(201, 'n');
    Json longSequence = valid;
    longSequence["sequences"] =
        Json::array({{{"id", "s1"}, {"label", name201}, {"note", nullptr}, {"startMs", 0}, {"endMs", 1}}});
    Json longNote = valid;
    longNote["database"][0]["audioNotePath"] = std::string(5000, 'p');

    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    const QList<Case> cases = {
        {"a number no double holds", QByteArray("{\"database\":[],\"homeScore\":1e400}"), unreadable},
        {"text that is not UTF-8", QByteArray("{\"database\":[],\"homeName\":\"\xff\"}"), unreadable},
        {"201 home numbers", with("homeRoster", numbers(201)), unrecognised},
        {"100 000 goalkeepers under the legacy key",
         [&] {
             Json j = valid;
             j.erase("homeGoalies");
             j["orvaneGoalies"] = numbers(100000);
             return encodeCompact(j);
         }(),
         unrecognised},
        {"100 001 events", with("database", events(100001)), unrecognised},
        {"a 201-character label", with("label", name201), unrecognised},
        {"a 201-character team name", with("opponentName", name201), unrecognised},
        {"a 20 MB label", with("label", std::string(20 * 1024 * 1024, 'x')), unrecognised},
        {"a sequence label too long", encodeCompact(longSequence), unrecognised},
        {"a path too long in an event", encodeCompact(longNote), unrecognised},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder(QStringLiteral("inbox/received.json"));
        write(path, c.bytes);
        const QMap<QString, QByteArray> before = libraryContents();
        rig->files.jsonAnswer = path;
        rig->messages.shown.clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(st().exports().importMatch());
        EXPECT_LT(timer.elapsed(), kAtOnceMs);
        ASSERT_EQ(rig->messages.shown.size(), 1u);
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(libraryContents(), before);
    }

    // The log says where.
    EXPECT_EQ(readReceivedMatch(encodeCompact(longSequence)).reason,
              QStringLiteral("sequences[0].label : texte de plus de 200 caract\u00e8res"));

    // Right at the bounds, and with substitution markers in its names: taken as it is.
    Json atBounds = valid;
    atBounds["label"] = name200;
    atBounds["homeName"] = "Orvane %2 %1";
    atBounds["homeRoster"] = numbers(200);
    const QString path = folder(QStringLiteral("inbox/at_bounds.json"));
    write(path, encodeCompact(atBounds));
    rig->files.jsonAnswer = path;
    EXPECT_TRUE(st().exports().importMatch());
}

TEST_F(ExportFlow, AReceivedFileThatNeverEndsOrIsHugeIsNotRead)
{
    const QString unreadable = QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export de match Velorix valide.");
    const QString endless = folder(QStringLiteral("inbox/zero.json"));
    makeFolder(QStringLiteral("inbox"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    const QString huge = folder(QStringLiteral("inbox/huge.json"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxReadBytes + 1)); // sparse: nothing is written
    }
    for (const QString &path : {endless, huge}) {
        SCOPED_TRACE(path.toStdString());
        rig->files.jsonAnswer = path;
        rig->messages.shown.clear();
        EXPECT_FALSE(st().exports().importMatch());
        ASSERT_EQ(rig->messages.shown.size(), 1u);
        EXPECT_EQ(lastMessage().text, unreadable);
        EXPECT_TRUE(libraryFiles().isEmpty());
    }
}

TEST_F(ExportFlow, AReceivedMatchLosesTheSendersVideoPath)
{
    const QString video = folder(QStringLiteral("videos/match.mp4"));
    write(video, "video");
    Json entry = savedEntry();
    entry["lastLocalVideoPath"] = "/etc/passwd";
    const QString path = folder(QStringLiteral("inbox/received.json"));
    write(path, encodeCompact(entry));
    rig->files.jsonAnswer = path;
    rig->clock.ms += 1000;
    ASSERT_TRUE(st().exports().importMatch());
    bool found = false;
    for (const QString &name : libraryFiles()) {
        const Json stored = readJson(appDir() + QStringLiteral("/saved_matches/") + name);
        if (stored["savedMatchId"] == entry["savedMatchId"])
            continue;
        found = true;
        EXPECT_TRUE(stored.contains("lastLocalVideoPath"));
        EXPECT_TRUE(stored["lastLocalVideoPath"].is_null());
    }
    EXPECT_TRUE(found);
}

TEST_F(ExportFlow, OnlyAnAbsoluteVideoFileIsOpenedAgain)
{
    const QString video = folder(QStringLiteral("videos/match.mp4"));
    write(video, "video");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_tmp.path()); // "videos/match.mp4" names a file from here
    struct Case {
        const char *name;
        QString path;
        bool opened;
    };
    const QList<Case> cases = {
        {"an absolute video file", video, true},
        {"a relative path", QStringLiteral("videos/match.mp4"), false},
        {"a relative path going up",
         QStringLiteral("../") + QFileInfo(m_tmp.path()).fileName() + QStringLiteral("/videos/match.mp4"), false},
        {"a file that is not a video", QStringLiteral("/etc/passwd"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json entry = savedEntry();
        entry["lastLocalVideoPath"] = c.path.toStdString();
        rig->videoPlayers.created.clear();
        st().autosave().restoreSnapshot(encodeCompact(entry));
        st().video().reopenMatchVideo();
        EXPECT_EQ(rig->videoPlayers.created, c.opened ? QStringList{QStringLiteral("file:") + video} : QStringList{});
        EXPECT_EQ(st().state().videoWarning.has_value(), !c.opened);
    }
    QDir::setCurrent(previous);
}

TEST_F(ExportFlow, ALongMatchNameStillMakesAFileName)
{
    Json entry = savedEntry();
    entry["label"] = std::string(300, 'L');
    st().exports().exportMatch(asLibraryEntry(entry));
    ASSERT_EQ(rig->share.shared.size(), 1u);
    const QString file = rig->share.shared[0].paths.value(0);
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("velorix_") + QString(100, u'L') + QStringLiteral(".json"));
    entry.erase("lastLocalVideoPath"); // never sent
    EXPECT_EQ(readWholeFile(file), encodeCompact(entry));
}

class CustomActionExchange : public ExportFlow {
protected:
    CustomActionMeta action(const QString &label, quint32 color = 0xFF2E7DD7) const
    {
        return {CustomActionMeta::idForLabel(label), label, color};
    }
    QString storeFile() const { return appDir() + QStringLiteral("/custom_actions.json"); }
};

TEST_F(CustomActionExchange, ActionsTravelAndMergeWithoutTouchingTheUsersOwn)
{
    s().customActions = {action(QStringLiteral("Poteau"), 0xFFFFC107), action(QStringLiteral("Exclusion 2 min"))};
    st().exports().exportCustomActions();
    ASSERT_EQ(rig->share.shared.size(), 1u);
    const FakeShare::Shared &shared = rig->share.shared[0];
    const QString file = rig->temporaryDir + QStringLiteral("/velorix_actions_personnalisees.json");
    EXPECT_EQ(shared.paths, QStringList{file});
    EXPECT_EQ(shared.subject, QStringLiteral("Actions personnalis\u00e9es Velorix"));
    EXPECT_FALSE(shared.text);
    EXPECT_EQ(readJson(file), listToJson(s().customActions));

    // The receiver has "Poteau" in another colour already, and one of their own.
    const QList<CustomActionMeta> own = {action(QStringLiteral("Poteau"), 0xFF9B59B6), action(QStringLiteral("Tir"))};
    s().customActions = own;
    rig->files.jsonAnswer = file;
    st().exports().importCustomActions();
    EXPECT_EQ(lastMessage().text, QStringLiteral("1 action(s) import\u00e9e(s)."));
    const QList<CustomActionMeta> merged = {own[0], own[1], action(QStringLiteral("Exclusion 2 min"))};
    EXPECT_EQ(st().state().customActions, merged);
    EXPECT_EQ(readJson(storeFile()), listToJson(merged));

    // Again: nothing new, and the list and its file stay as they are.
    st().exports().importCustomActions();
    EXPECT_EQ(lastMessage().text, QStringLiteral("Rien de nouveau \u00e0 importer (d\u00e9j\u00e0 pr\u00e9sentes)."));
    EXPECT_EQ(st().state().customActions, merged);
    EXPECT_EQ(readJson(storeFile()), listToJson(merged));

    // An id twice in one file goes in once.
    const QString twice = folder(QStringLiteral("inbox/twice.json"));
    write(twice, encodeCompact(listToJson(QList<CustomActionMeta>{action(QStringLiteral("Arbitre")),
                                                                  action(QStringLiteral("Arbitre"), 0xFF2ECC71)})));
    rig->files.jsonAnswer = twice;
    st().exports().importCustomActions();
    EXPECT_EQ(lastMessage().text, QStringLiteral("1 action(s) import\u00e9e(s)."));
    EXPECT_EQ(st().state().customActions.size(), 4);
    EXPECT_EQ(st().state().customActions.last(), action(QStringLiteral("Arbitre")));
}

TEST_F(CustomActionExchange, AFileThatIsNotAListOfActionsChangesNothing)
{
    s().customActions = {action(QStringLiteral("Tir"))};
    st().customActions().saveCustomActions();
    const QByteArray storeBefore = *readWholeFile(storeFile());
    const Json good = toJson(action(QStringLiteral("Poteau")));
    struct Case {
        const char *name;
        QString file;
        QByteArray bytes;
        QString message;
    };
    const QList<Case> cases = {
        {"not a .json name", QStringLiteral("actions.txt"), encodeCompact(Json::array({good})),
         QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par \"Exporter mes actions\" (pas un "
                        "autre document).")},
        {"not JSON", QStringLiteral("a.json"), QByteArray("[{"),
         QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export d'actions personnalis\u00e9es valide.")},
        {"an object", QStringLiteral("b.json"), encodeCompact(good),
         QStringLiteral("Ce fichier n'est pas reconnu comme un export d'actions personnalis\u00e9es Velorix.")},
        {"an element without its colour", QStringLiteral("c.json"),
         encodeCompact(Json::array({good, {{"id", "\U0001F3F7\uFE0F X"}, {"label", "X"}}})),
         QStringLiteral("Import impossible : une erreur inattendue est survenue.")},
        {"an element that is no object", QStringLiteral("d.json"), encodeCompact(Json::array({good, 5})),
         QStringLiteral("Import impossible : une erreur inattendue est survenue.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder(QStringLiteral("inbox/")) + c.file;
        write(path, c.bytes);
        rig->files.jsonAnswer = path;
        rig->messages.shown.clear();
        st().exports().importCustomActions();
        ASSERT_EQ(rig->messages.shown.size(), 1u);
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(st().state().customActions, QList<CustomActionMeta>{action(QStringLiteral("Tir"))});
        EXPECT_EQ(readWholeFile(storeFile()), storeBefore);
    }
}

TEST_F(CustomActionExchange, ReceivedActionsGetTheirIdFromTheirLabelAndOddOnesAreLeftOut)
{
    s().customActions = {action(QStringLiteral("Poteau"))};
    const auto element = [](const QString &id, const QString &label) {
        return Json{{"id", toJsonText(id)}, {"label", toJsonText(label)}, {"colorValue", 0xFF9B59B6}};
    };
    const Json file = Json::array({
        element(QString(), QStringLiteral("Tout")),                              // id "" would count every event
        element(titles::kGoal, QStringLiteral("But cach\u00e9")),                // id of the goals
        element(QStringLiteral("x"), QStringLiteral("  Passe d\u00e9cisive  ")), // kept, id rebuilt, trimmed
        element(QStringLiteral("y"), QStringLiteral("   ")),                     // blank
        element(QStringLiteral("z"), QStringLiteral("POTEAU")),                  // "Poteau" in other letters
        element(QStringLiteral("w"), titles::kGoal + QStringLiteral(" bis")),    // reads as a goal
        element(QStringLiteral("v"), QStringLiteral("Temps Mort long")),         // reads as a time-out
        element(QStringLiteral("u"), QString(201, u'a')),                        // too long
        element(QStringLiteral("t"), QStringLiteral("But")),                     // a built-in action's name
        element(QStringLiteral("s"), QStringLiteral(" arr\u00eat GARDIEN ")),    // the same, in other letters
        element(QStringLiteral("r"), QStringLiteral("Tir Rat\u00e9")),           // a built-in title's words
        element(CustomActionMeta::idForLabel(QStringLiteral("Poteau")), QStringLiteral("Poteau")), // already there
    });
    const QString path = folder(QStringLiteral("inbox/actions.json"));
    write(path, encodeCompact(file));
    rig->files.jsonAnswer = path;
    st().exports().importCustomActions();

    const QList<CustomActionMeta> expected = {
        action(QStringLiteral("Poteau")),
        {CustomActionMeta::idForLabel(QStringLiteral("Tout")), QStringLiteral("Tout"), 0xFF9B59B6},
        {CustomActionMeta::idForLabel(QStringLiteral("But cach\u00e9")), QStringLiteral("But cach\u00e9"), 0xFF9B59B6},
        {CustomActionMeta::idForLabel(QStringLiteral("Passe d\u00e9cisive")), QStringLiteral("Passe d\u00e9cisive"),
         0xFF9B59B6},
    };
    EXPECT_EQ(st().state().customActions, expected);
    EXPECT_EQ(lastMessage().text, QStringLiteral("3 action(s) import\u00e9e(s), 8 ignor\u00e9e(s) (nom vide, trop "
                                                 "long, d\u00e9j\u00e0 utilis\u00e9 ou r\u00e9serv\u00e9)."));

    // Only refused ones: said so, nothing changes.
    write(path, encodeCompact(Json::array({element(QStringLiteral("y"), QStringLiteral(" "))})));
    st().exports().importCustomActions();
    EXPECT_EQ(lastMessage().text,
              QStringLiteral("Rien de nouveau \u00e0 importer : 1 action(s) ignor\u00e9e(s) (nom "
                             "vide, trop long, d\u00e9j\u00e0 utilis\u00e9 ou r\u00e9serv\u00e9)."));
    EXPECT_EQ(st().state().customActions, expected);
}

TEST_F(CustomActionExchange, TheListStopsAtFiveHundredActions)
{
    Json file = Json::array();
    for (int i = 0; i < 20000; ++i)
        file.push_back(toJson(action(QStringLiteral("Action %1").arg(i))));
    const QString path = folder(QStringLiteral("inbox/many.json"));
    write(path, encodeCompact(file));
    rig->files.jsonAnswer = path;
    QElapsedTimer timer;
    timer.start();
    st().exports().importCustomActions();
    EXPECT_LT(timer.elapsed(), kAtOnceMs);
    EXPECT_EQ(st().state().customActions.size(), kMaxCustomActions);
    EXPECT_EQ(lastMessage().text, QStringLiteral("500 action(s) import\u00e9e(s), 19500 ignor\u00e9e(s) (nom vide, "
                                                 "trop long, d\u00e9j\u00e0 utilis\u00e9 ou r\u00e9serv\u00e9)."));
}

} // namespace
} // namespace velorix::testing
