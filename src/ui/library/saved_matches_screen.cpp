#include "ui/library/saved_matches_screen.h"

#include "core/match/main_screen_state.h"
#include "core/match/saved_matches_actions.h"
#include "ui/library/action_sheet.h"
#include "ui/library/library_dialogs.h"
#include "ui/library/library_widgets.h"
#include "ui/library/player_season_screen.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/elided_label.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

namespace {

using T = AppTheme;

// The cards' labels let taps through to the card.
QLabel *coloured(const QString &text, QRgb color, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QLabel *l = colouredLabel(text, color, pixelSize, weight);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel *iconLabel(const QString &name, QRgb color, int size)
{
    auto *l = new PlainLabel;
    l->setPixmap(MaterialIcons::pixmap(name, T::color(color), size));
    l->setFixedSize(size, size);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

ElidedLabel *teamName(const QString &text, QRgb color, Qt::Alignment alignment, const QString &objectName)
{
    auto *name = new ElidedLabel;
    name->setObjectName(objectName);
    name->setFont(T::textFont(15, QFont::Bold));
    name->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(T::css(color)));
    name->setAlignment(alignment | Qt::AlignVCenter);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    name->setFullText(text);
    return name;
}

QToolButton *titleButton(const QString &iconName, const QString &tip, const QString &objectName)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setIcon(MaterialIcons::icon(iconName, T::color(T::kText), 24));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

constexpr int kCardRadius = 14;

} // namespace

SavedMatchCardView::SavedMatchCardView(const SavedMatchCard &card, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("savedMatchCard"));
    setAccessibleName(card.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(0);
    if (!card.label.isEmpty()) {
        auto *label = coloured(card.label, T::kAmber, 15, QFont::Bold);
        label->setObjectName(QStringLiteral("cardLabel"));
        v->addWidget(label);
        v->addSpacing(6);
    }

    auto *teams = new QHBoxLayout;
    teams->setSpacing(0);
    teams->addWidget(teamName(card.homeName, T::kHome, Qt::AlignLeft, QStringLiteral("cardHome")), 1);
    auto *score = new PlainLabel(card.score);
    score->setObjectName(QStringLiteral("cardScore"));
    const NumberStyle number = T::numberStyle(T::color(0xFFF2F5FA), 18);
    score->setFont(number.font);
    score->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(number.color.name()));
    score->setAttribute(Qt::WA_TransparentForMouseEvents);
    score->setContentsMargins(10, 0, 10, 0);
    teams->addWidget(score);
    teams->addWidget(teamName(card.awayName, T::kAway, Qt::AlignRight, QStringLiteral("cardAway")), 1);
    v->addLayout(teams);
    v->addSpacing(10);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(4);
    meta->addWidget(iconLabel(QStringLiteral("schedule"), T::kMuted, 14));
    auto *date = coloured(card.date, T::kMuted, 12);
    date->setObjectName(QStringLiteral("cardDate"));
    meta->addWidget(date);
    meta->addSpacing(14);
    meta->addWidget(iconLabel(QStringLiteral("list"), T::kMuted, 14));
    auto *actions = coloured(card.actions, T::kMuted, 12);
    actions->setObjectName(QStringLiteral("cardActions"));
    meta->addWidget(actions);
    if (card.hasVideo) {
        meta->addSpacing(14);
        auto *camera = iconLabel(QStringLiteral("videocam"), T::kBlue, 14);
        camera->setObjectName(QStringLiteral("cardVideo"));
        meta->addWidget(camera);
    }
    meta->addStretch(1);
    meta->addWidget(iconLabel(QStringLiteral("more_vert"), T::kMuted, 20));
    v->addLayout(meta);
}

void SavedMatchCardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    p.fillPath(shape, T::color(T::kSurface));
    if (isDown() || underMouse())
        p.fillPath(shape, QColor(255, 255, 255, isDown() ? 20 : 8));
    p.setPen(QPen(T::color(T::kField), 1));
    p.drawPath(shape);
}

// ---------------------------------------------------------------------------------------------

SavedMatchesScreen::SavedMatchesScreen(Callbacks callbacks, QWidget *parent)
    : ScreenPage(QStringLiteral("Mes matchs"), parent), m_cb(std::move(callbacks)), m_model(m_cb.formatDate)
{
    setObjectName(QStringLiteral("savedMatchesScreen"));
    if (auto *bar = findChild<QWidget *>(QStringLiteral("pageTitleBar")); bar && bar->layout()) {
        auto *season = titleButton(QStringLiteral("bar_chart"), QStringLiteral("Stats de la saison (par joueur)"),
                                   QStringLiteral("seasonButton"));
        connect(season, &QToolButton::clicked, this, &SavedMatchesScreen::_openSeasonStats);
        auto *import = titleButton(QStringLiteral("download"), QStringLiteral("Importer un match re\u00e7u"),
                                   QStringLiteral("importButton"));
        connect(import, &QToolButton::clicked, this, &SavedMatchesScreen::_importMatch);
        bar->layout()->addWidget(season);
        bar->layout()->addWidget(import);
    }
    _refresh();
}

ActionSheet *SavedMatchesScreen::actionSheet() const
{
    return m_sheet;
}

void SavedMatchesScreen::_refresh()
{
    m_model.setEntries(m_cb.list ? m_cb.list() : QList<Json>());
    rebuild();
}

void SavedMatchesScreen::rebuild()
{
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_empty = nullptr;
    m_body = new WideBody;
    auto *v = new QVBoxLayout(m_body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    if (m_model.isEmpty()) {
        m_empty = emptyState();
        v->addWidget(m_empty);
    }
    for (qsizetype i = 0; i < m_model.cards().size(); ++i) {
        auto *card = new SavedMatchCardView(m_model.cards()[i]);
        connect(card, &SavedMatchCardView::clicked, this, [this, i] { _openActions(i); });
        v->addWidget(card);
    }
    column()->addWidget(m_body);
    if (m_empty)
        resizeEvent(nullptr);
}

QWidget *SavedMatchesScreen::emptyState()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("emptyLibrary"));
    auto *v = new QVBoxLayout(w);
    v->setSpacing(12);
    v->addStretch(1);
    auto *folder = iconLabel(QStringLiteral("folder"), T::kMuted, 56);
    v->addWidget(folder, 0, Qt::AlignHCenter);
    auto *title = coloured(QStringLiteral("Aucun match sauvegard\u00e9"), T::kText, 18, QFont::Bold);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto *text = coloured(QStringLiteral("Les matchs que vous sauvegardez en fin de rencontre appara\u00eetront ici."),
                          T::kMuted, 14);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addStretch(1);
    return w;
}

void SavedMatchesScreen::resizeEvent(QResizeEvent *event)
{
    if (event)
        ScreenPage::resizeEvent(event);
    // The empty state sits in the middle of the visible area, not at the top of the column.
    if (m_empty) {
        if (auto *area = findChild<QScrollArea *>())
            m_empty->setMinimumHeight(std::max(0, area->viewport()->height() - 48));
    }
}

void SavedMatchesScreen::_openActions(qsizetype index)
{
    if (index < 0 || index >= m_model.entries().size())
        return;
    if (m_sheet)
        m_sheet->dismiss();
    const Json entry = m_model.entries()[index];
    auto *sheet = new ActionSheet(this);
    m_sheet = sheet;
    sheet->setHeader(SavedMatchesModel::_title(entry));
    sheet->addAction(QStringLiteral("edit_note"), T::kHome, QStringLiteral("Continuer \u00e0 noter"),
                     QStringLiteral("Rouvrir en mode match"), [this, entry] { leaveWith(m_cb.continueMatch, entry); });
    sheet->addAction(QStringLiteral("video_library"), T::kAmber, QStringLiteral("Associer une vid\u00e9o"),
                     QStringLiteral("Relier un fichier, un live ou YouTube"),
                     [this, entry] { leaveWith(m_cb.associateVideo, entry); });
    sheet->addAction(QStringLiteral("ios_share"), T::kBlue, QStringLiteral("Exporter le match"),
                     QStringLiteral("Partager les stats (+ vid\u00e9o si locale) \u00e0 un autre utilisateur"),
                     [this, entry] {
                         if (m_cb.exportMatch)
                             m_cb.exportMatch(entry);
                     });
    sheet->addDivider();
    sheet->addAction(QStringLiteral("edit"), T::kMuted, QStringLiteral("Renommer"), QString(),
                     [this, entry] { _rename(entry); });
    sheet->addAction(
        QStringLiteral("delete"), T::kAway, QStringLiteral("Supprimer"), QString(),
        [this, entry] { _confirmDelete(entry); }, T::kAway);
    sheet->open();
}

void SavedMatchesScreen::leaveWith(const std::function<void(const Json &)> &action, const Json &entry)
{
    // Copied first: closing deletes this screen once control is back in the event loop.
    const std::function<void(const Json &)> run = action;
    close();
    if (run)
        run(entry);
}

void SavedMatchesScreen::_rename(const Json &entry)
{
    const std::optional<QString> id = SavedMatchesModel::savedMatchId(entry);
    if (!id)
        return;
    const std::optional<QString> label = askMatchLabel(this, textOrEmpty(entry, "label"));
    if (!label)
        return;
    if (m_cb.rename)
        m_cb.rename(*id, *label);
    _refresh();
}

void SavedMatchesScreen::_confirmDelete(const Json &entry)
{
    const std::optional<QString> id = SavedMatchesModel::savedMatchId(entry);
    if (!id)
        return;
    if (!confirmDeleteMatch(this, SavedMatchesModel::deleteQuestion(entry)))
        return;
    if (m_cb.remove)
        m_cb.remove(*id);
    _refresh();
}

void SavedMatchesScreen::_openSeasonStats()
{
    ScreenPage::open(this, new PlayerSeasonScreen(m_cb.list ? m_cb.list() : QList<Json>(), m_model.dateFormatter()));
}

void SavedMatchesScreen::_importMatch()
{
    if (m_cb.importMatch && m_cb.importMatch())
        _refresh();
}

// ---------------------------------------------------------------------------------------------

SavedMatchesScreen::Callbacks savedMatchesCallbacks(MainScreenState &state, ScreenPort &screen,
                                                    SavedMatchesActions &exchange)
{
    QPointer<MainScreenState> st(&state);
    ScreenPort *port = &screen;
    SavedMatchesScreen::Callbacks cb;
    cb.list = [st] { return st ? st->library()._listSavedMatches() : QList<Json>(); };
    cb.remove = [st](const QString &id) { return st && st->library()._deleteSavedMatch(id); };
    cb.rename = [st](const QString &id, const QString &label) {
        return st && st->library()._renameSavedMatch(id, label);
    };
    cb.continueMatch = [st](const Json &entry) {
        if (st)
            st->library()._reopenSavedMatch(entry, false);
    };
    cb.associateVideo = [st, port](const Json &entry) {
        if (!st)
            return;
        st->library()._reopenSavedMatch(entry, false);
        // An entry that could not be opened has already said so; a video tied now would
        // land on the empty setup instead of that match.
        if (!st->state().matchStarted)
            return;
        port->afterNextFrame([st, port] {
            if (st && port->isShown())
                st->sync()._showAssociateVideoDialog();
        });
    };
    cb.exportMatch = [&exchange](const Json &entry) { exchange.exportMatch(entry); };
    cb.importMatch = [&exchange] { return exchange.importMatch(); };
    return cb;
}

SavedMatchesScreen *openSavedMatches(QWidget *from, MainScreenState &state, ScreenPort &screen,
                                     SavedMatchesActions &exchange)
{
    auto *page = new SavedMatchesScreen(savedMatchesCallbacks(state, screen, exchange));
    ScreenPage::open(from, page);
    return page;
}

} // namespace velorix
