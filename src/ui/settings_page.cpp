/*
 * Builds the settings page and keeps it in step with the editor's settings state. The constructor
 * creates the widgets, lays them out in a scroll area, connects them, fills them from the state
 * and only then begins to follow the session's parts. Clicks go to the editor through run(), while
 * typed text goes straight to type_field() or type_signature(). The way back is a followed change,
 * which makes the show functions copy the state into the widgets. This makes no loop, because the
 * connected signals, clicked and textEdited, come from the person and not from setText() or
 * setChecked().
 */
#include "ui/settings_page.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/logo.h"
#include "app/session.h"
#include "ui/colour_scheme.h"
#include "ui/colour_scheme_panel.h"
#include "ui/kinds_sections_panel.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

void set_text_kept(QLineEdit* field, const std::string& utf8)
{
    // setText() moves the cursor to the end and drops the selection, so equal text is left alone.
    // Without this test, each refresh that follows a keystroke would throw the cursor out of the
    // middle of a word.
    const QString shown = text(utf8);
    if (field->text() == shown) return;  // a field being typed in keeps its cursor
    field->setText(shown);
    if (!field->hasFocus()) field->setCursorPosition(0);  // a long text shows its beginning
}

// An eye, drawn here so the button looks the same on every desktop.
QIcon eye_icon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both lids run between (3, 16) and (29, 16). A quadratic curve reaches only halfway to its
    // control point, so the upper lid peaks at y = 9.5 and the lower at 22.5, which leaves room
    // for the pupil of radius 5.
    QPainterPath lids;
    lids.moveTo(3, 16);
    lids.quadTo(16, 3, 29, 16);
    lids.quadTo(16, 29, 3, 16);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.2));
    painter.setBrush(Qt::white);
    painter.drawPath(lids);
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawEllipse(QPointF(16, 16), 5, 5);
    // The drawn picture is the fallback: a desktop theme that has the named icon supplies its own.
    return QIcon(QIcon::fromTheme(QStringLiteral("view-reveal-symbolic"), QIcon(picture)));
}

}  // namespace

SettingsPage::SettingsPage(app::Session& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    // Qt owns every widget below through its parent, the page.
    auto* content = new QWidget;
    kinds_ = new KindsSectionsPanel(editor_, content);
    colours_ = new ColourSchemePanel(editor_, content);
    // This call also creates organisation_ and save_, which are placed below outside the returned
    // box, so it has to come before the layouts are filled.
    QWidget* requisites = build_requisites();
    requisites->setParent(content);
    QGroupBox* signatures = build_signatures();
    signatures->setParent(content);

    auto* left = new QVBoxLayout;
    left->addWidget(requisites);
    left->addSpacing(6);
    left->addWidget(save_);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(kinds_, 1);
    middle->addWidget(colours_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 0);
    columns->addLayout(middle, 1);
    columns->addWidget(signatures, 1);
    // The organisation's name is long («МБОУ «Средняя общеобразовательная школа № 1» …»): its
    // field runs across the page above the columns.
    auto* organisation = new QHBoxLayout;
    auto* organisation_label = new QLabel(QStringLiteral("Организация"), content);
    organisation_label->setBuddy(organisation_);
    organisation->addWidget(organisation_label);
    // The field was created inside the requisites box. Adding it to a layout of the content widget
    // moves it there, as happens with the save button too.
    organisation->addWidget(organisation_, 1);
    auto* rows = new QVBoxLayout(content);
    rows->addLayout(organisation);
    rows->addLayout(columns, 1);

    // Small screens scroll the page rather than squeeze it.
    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of the content, which already has its complete layout here.
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Tab goes down the left column, through the kinds and the colours, then the signatures.
    QList<QWidget*> chain{organisation_,  okud_requisition_, okud_card_,   okpo_,  branch_,
                          use_server_,    address_,          port_,        login_, password_,
                          show_password_, logo_in_menu_,     browse_logo_, save_};
    // The two panels give their own inner order, so a widget added to one of them must be put in
    // that panel's tab_chain() to be reached in its place.
    chain << kinds_->tab_chain() << colours_->tab_chain();
    for (QLineEdit* field : signatures_) chain << field;
    chain << store_signatures_;
    // setTabOrder() places the second widget right after the first, so the pairs must be linked
    // from the front: first to second, then second to third.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
    // Otherwise Tab would also stop on the scroll area itself, between the fields.
    scroll->setFocusPolicy(Qt::NoFocus);

    connect(save_, &QPushButton::clicked, this,
            [this] { run([this] { editor_.settings().save_settings(); }); });
    connect(store_signatures_, &QPushButton::clicked, this,
            [this] { run([this] { editor_.settings().store_signatures(); }); });
    connect(browse_logo_, &QPushButton::clicked, this,
            [this] { run([this] { editor_.settings().choose_logo(); }); });
    // The signal is clicked and not toggled: show_fields() calls setChecked(), which emits toggled
    // whenever the value differs, and the refresh would then come back as a command.
    connect(use_server_, &QCheckBox::clicked, this,
            [this](bool checked) { run([this, checked] { editor_.settings().set_use_server(checked); }); });
    connect(logo_in_menu_, &QCheckBox::clicked, this,
            [this](bool checked) { run([this, checked] { editor_.settings().set_logo_in_menu(checked); }); });
    // The password shows only while the button is held down, by mouse or by the space bar.
    connect(show_password_, &QToolButton::pressed, this,
            [this] { run([this] { editor_.settings().show_password(); }); });
    connect(show_password_, &QToolButton::released, this,
            [this] { run([this] { editor_.settings().hide_password(); }); });

    // The inner lambda copies the field's identifier, since it outlives this call. Pairing a
    // widget with the wrong identifier would store the typed text under another setting.
    const auto keep = [this](QLineEdit* field, app::SettingsField which) {
        connect(field, &QLineEdit::textEdited, this, [this, which](const QString& typed) {
            editor_.settings().type_field(which, utf8_of(typed));
        });
    };
    keep(organisation_, app::SettingsField::organisation);
    keep(okud_requisition_, app::SettingsField::okud_requisition);
    keep(okud_card_, app::SettingsField::okud_card);
    keep(okpo_, app::SettingsField::okpo);
    keep(branch_, app::SettingsField::branch);
    keep(address_, app::SettingsField::address);
    keep(port_, app::SettingsField::port);
    keep(login_, app::SettingsField::login);
    keep(password_, app::SettingsField::password);
    // The index is copied into each lambda and ties the widget to the same position in the state's
    // signatures, which show_fields() reads back.
    for (std::size_t i = 0; i < signatures_.size(); ++i)
        connect(signatures_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& typed) { editor_.settings().type_signature(i, utf8_of(typed)); });

    // The widgets get their first values here, before the page follows anything; from then on only
    // reported changes refresh them.
    show_everything();

    // The page follows the settings' fields, colours and lists.
    const app::SessionParts& parts = editor_.parts();
    // Fields and colours ignore the details of a change and are shown again in full. The three
    // lists below pass the change on, so that the panel can tell what it concerns.
    followings_.push_back(parts.settings_fields.follow([this](const app::Change&) { show_fields(); }));
    followings_.push_back(parts.colours.follow([this](const app::Change&) { show_colours(); }));
    followings_.push_back(
        parts.settings_kinds.follow([this](const app::Change& change) { kinds_changed(change); }));
    followings_.push_back(
        parts.settings_sections.follow([this](const app::Change& change) { sections_changed(change); }));
    followings_.push_back(parts.settings_copy_targets.follow(
        [this](const app::Change& change) { copy_targets_changed(change); }));
}

// Returns the left column's box without a parent; the caller gives it one. The organisation's
// field gets no row here, because the caller sets it above the columns.
QWidget* SettingsPage::build_requisites()
{
    auto* box = new QWidget;
    organisation_ = new QLineEdit(box);
    okud_requisition_ = new QLineEdit(box);
    okud_card_ = new QLineEdit(box);
    okpo_ = new QLineEdit(box);
    auto* codes = new QFormLayout;
    codes->setRowWrapPolicy(QFormLayout::WrapLongRows);
    codes->addRow(QStringLiteral("ОКУД (требование-накладная)"), okud_requisition_);
    codes->addRow(QStringLiteral("ОКУД (калькуляция)"), okud_card_);
    codes->addRow(QStringLiteral("ОКПО"), okpo_);
    branch_ = new QLineEdit(box);
    branch_->setToolTip(
        QStringLiteral("Отделение или корпус школы: клетка «Отд./корп» файла для сайта (food); "
                       "можно оставить пустым"));
    codes->addRow(QStringLiteral("Отд./корп (для сайта)"), branch_);

    use_server_ = new QCheckBox(QStringLiteral("Использовать сервер"), box);
    // The check box stays outside the group it governs, so it can still be clicked while the group
    // is disabled. The logo's check box and group below are arranged the same way.
    server_group_ = new QGroupBox(QStringLiteral("Сервер"), box);
    address_ = new QLineEdit(server_group_);
    port_ = new QLineEdit(server_group_);
    login_ = new QLineEdit(server_group_);
    password_ = new QLineEdit(server_group_);
    password_->setEchoMode(QLineEdit::Password);
    show_password_ = new QToolButton(server_group_);
    show_password_->setIcon(eye_icon());
    show_password_->setToolTip(QStringLiteral("Показать пароль, пока кнопка нажата"));
    auto* password_line = new QHBoxLayout;
    password_line->setContentsMargins(0, 0, 0, 0);
    password_line->addWidget(password_, 1);
    password_line->addWidget(show_password_);
    auto* server = new QFormLayout(server_group_);
    server->addRow(QStringLiteral("Адрес"), address_);
    server->addRow(QStringLiteral("Порт"), port_);
    server->addRow(QStringLiteral("Логин"), login_);
    server->addRow(QStringLiteral("Пароль"), password_line);

    logo_in_menu_ = new QCheckBox(QStringLiteral("Вставлять лого в меню"), box);
    logo_group_ = new QGroupBox(box);
    logo_ = new QLabel(logo_group_);
    // The extra 2 pixels hold the box frame, one on each side, so a picture of kLogoSize fits
    // inside without being cut.
    logo_->setFixedSize(app::kLogoSize + 2, app::kLogoSize + 2);
    logo_->setFrameShape(QFrame::Box);
    logo_->setAlignment(Qt::AlignCenter);
    browse_logo_ = new QPushButton(QStringLiteral("Обзор"), logo_group_);
    auto* logo_line = new QHBoxLayout(logo_group_);
    logo_line->addWidget(logo_);
    logo_line->addWidget(browse_logo_);
    logo_line->addStretch(1);

    save_ = new QPushButton(QStringLiteral("Сохранить настройки"), this);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(codes);
    layout->addSpacing(6);
    layout->addWidget(use_server_);
    layout->addWidget(server_group_);
    layout->addSpacing(6);
    layout->addWidget(logo_in_menu_);
    layout->addWidget(logo_group_);
    box->setMinimumWidth(310);
    return box;
}

// Creates one field for each element of signatures_, so kSignatureCaptions needs a caption at each
// of those positions. The group is also kept in a member, because show_fields() changes its title.
QGroupBox* SettingsPage::build_signatures()
{
    auto* group = new QGroupBox(QStringLiteral("Подписи"));
    signatures_group_ = group;
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t i = 0; i < signatures_.size(); ++i) {
        signatures_[i] = new QLineEdit(group);
        signatures_[i]->setMinimumWidth(232);
        // Long captions take two lines, so the fields keep their width on a small screen.
        auto* caption = new QLabel(QString::fromUtf8(kSignatureCaptions[i]), group);
        caption->setWordWrap(true);
        // The width is measured in the page's font when the page is built: the given words plus 12
        // pixels. A wider caption wraps, and all the fields begin at the same place.
        caption->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("Структурное подразделение")) +
                               12);
        caption->setBuddy(signatures_[i]);
        form->addRow(caption, signatures_[i]);
    }
    store_signatures_ = new QPushButton(QStringLiteral("Добавить"), group);
    form->addRow(store_signatures_);
    return group;
}

// Button and check box commands pass through here to the session, which decides how the command is
// carried out.
void SettingsPage::run(const std::function<void()>& command)
{
    editor_.run(command);
}

// This function and the next two differ only in the model they name. The panel gets the model
// together with the change, so a change must reach the function of its own list: its details refer
// to that list.
void SettingsPage::kinds_changed(const app::Change& change)
{
    kinds_->changed(kinds_->kinds_model(), change);
}

void SettingsPage::sections_changed(const app::Change& change)
{
    kinds_->changed(kinds_->sections_model(), change);
}

void SettingsPage::copy_targets_changed(const app::Change& change)
{
    kinds_->changed(kinds_->copy_targets_model(), change);
}

void SettingsPage::show_everything()
{
    show_fields();
    kinds_->show_everything();
    show_colours();
}

// Copies the state into the widgets and never reads the widgets back. It may run while a person is
// typing, which is why texts go through set_text_kept().
void SettingsPage::show_fields()
{
    const app::SettingsState& state = editor_.settings_state();
    set_text_kept(organisation_, state.organisation);
    set_text_kept(okud_requisition_, state.okud_requisition);
    set_text_kept(okud_card_, state.okud_card);
    set_text_kept(okpo_, state.okpo);
    set_text_kept(branch_, state.branch);
    use_server_->setChecked(state.use_server);
    // Whether the group is enabled has its own flag in the state and is not worked out from the
    // check box here.
    server_group_->setEnabled(state.server_group_enabled);
    set_text_kept(address_, state.address);
    set_text_kept(port_, state.port);
    set_text_kept(login_, state.login);
    set_text_kept(password_, state.password);
    // Holding the eye button only asks the editor to change its state; the echo mode itself is
    // switched here.
    password_->setEchoMode(state.password_shown ? QLineEdit::Normal : QLineEdit::Password);
    logo_in_menu_->setChecked(state.logo_in_menu);
    logo_group_->setEnabled(state.logo_group_enabled);
    for (std::size_t i = 0; i < signatures_.size(); ++i) set_text_kept(signatures_[i], state.signatures[i]);
    signatures_group_->setTitle(text_of(state.signatures_caption));
    kinds_->show_fields();
    show_logo();
}

void SettingsPage::show_logo()
{
    const QString file = QString::fromStdString((editor_.data_folder() / app::kLogoFileName).string());
    QPixmap picture;
    // A file that is absent or cannot be read as a picture leads to the text instead. Scaling
    // ignores the proportions, so a 300 by 100 picture becomes a square. QLabel drops its text
    // when given a pixmap and the reverse, so neither needs clearing first.
    if (QFile::exists(file) && picture.load(file))
        logo_->setPixmap(picture.scaled(app::kLogoSize, app::kLogoSize));
    else
        logo_->setText(QStringLiteral("нет"));
}

// The panel is refreshed every time, the window only when its style differs. The first call comes
// from the constructor, before anyone outside can connect to scheme_worn().
void SettingsPage::show_colours()
{
    colours_->show_colours();
    const ColourScheme scheme = applied_scheme(editor_.settings_state().colours);
    // The top-level window is dressed, not just the page; a page without a parent is its own
    // window.
    QWidget& dressed = *window();
    if (dressed.styleSheet() == scheme_style_sheet(scheme)) return;  // restyling every widget is slow
    // The window is dressed before the signal goes out, so the receivers already find the new
    // colours on it.
    wear_scheme(dressed, scheme);
    emit scheme_worn();
}

}  // namespace menu::ui
