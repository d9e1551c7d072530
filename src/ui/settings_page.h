// The settings page «Настройки»: the organisation and the codes of the forms, the server, the
// logo, the signatures of the selected kind, the kinds and sections, and the colour scheme. It
// shows the editor's settings state and hands every edit and click to the editor; the colours
// the editor applies are worn by the whole window at once.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "app/page_part.h"
#include "app/page_state.h"
#include "app/ports.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace menu::app {
class Session;
}

namespace menu::ui {

class ColourSchemePanel;
class KindsSectionsPanel;

using app::kSignatureCaptions;

class SettingsPage final : public QWidget
{
    Q_OBJECT

  public:
    SettingsPage(app::Session& editor, QWidget* parent = nullptr);

    // One of the lists of kinds, of sections and of the kinds to copy to changed.
    void kinds_changed(const app::Change& change);
    void sections_changed(const app::Change& change);
    void copy_targets_changed(const app::Change& change);
    // Reads everything again.
    void show_everything();
    // The fields, check boxes, signatures and the logo.
    void show_fields();
    // The scheme on the page, and the applied colours on the whole window.
    void show_colours();

    QLineEdit* organisation() const { return organisation_; }
    QLineEdit* okud_requisition() const { return okud_requisition_; }
    QLineEdit* okud_card() const { return okud_card_; }
    QLineEdit* okpo() const { return okpo_; }
    QLineEdit* branch() const { return branch_; }
    QCheckBox* use_server() const { return use_server_; }
    QGroupBox* server_group() const { return server_group_; }
    QLineEdit* address() const { return address_; }
    QLineEdit* port() const { return port_; }
    QLineEdit* login() const { return login_; }
    QLineEdit* password() const { return password_; }
    QToolButton* show_password() const { return show_password_; }
    QCheckBox* logo_in_menu() const { return logo_in_menu_; }
    QGroupBox* logo_group() const { return logo_group_; }
    QLabel* logo() const { return logo_; }
    QPushButton* browse_logo() const { return browse_logo_; }
    QPushButton* save_button() const { return save_; }
    QLineEdit* signature(int i) const { return signatures_[static_cast<std::size_t>(i)]; }
    QPushButton* store_signatures_button() const { return store_signatures_; }
    KindsSectionsPanel* kinds() const { return kinds_; }
    ColourSchemePanel* colours() const { return colours_; }

  signals:
    // The window now wears other colours (for the parts of it that paint their own).
    void scheme_worn();

  private:
    std::vector<app::PagePart::Following> followings_;
    QWidget* build_requisites();
    QGroupBox* build_signatures();
    void show_logo();
    void run(const std::function<void()>& command);

    app::Session& editor_;
    // Qt owns every widget below through its parent, the page.
    QLineEdit* organisation_ = nullptr;
    QLineEdit* branch_ = nullptr;
    QLineEdit* okud_requisition_ = nullptr;
    QLineEdit* okud_card_ = nullptr;
    QLineEdit* okpo_ = nullptr;
    QCheckBox* use_server_ = nullptr;
    QGroupBox* server_group_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLineEdit* password_ = nullptr;
    QToolButton* show_password_ = nullptr;
    QCheckBox* logo_in_menu_ = nullptr;
    QGroupBox* logo_group_ = nullptr;
    QLabel* logo_ = nullptr;
    QPushButton* browse_logo_ = nullptr;
    QPushButton* save_ = nullptr;
    std::array<QLineEdit*, app::kSignatureFields> signatures_{};
    QPushButton* store_signatures_ = nullptr;
    QGroupBox* signatures_group_ = nullptr;
    KindsSectionsPanel* kinds_ = nullptr;
    ColourSchemePanel* colours_ = nullptr;
};

}  // namespace menu::ui
