// The group "Цветовая схема" of the settings page: the three schemes, the seven swatches of the
// custom one, a preview of the swatches and "Применить". The swatches open the colour dialog
// through the editor, which asks the window's Ui.
#pragma once

#include <QGroupBox>
#include <QWidget>
#include <array>

#include "app/page_state.h"
#include "ui/colour_scheme.h"

class QPushButton;
class QRadioButton;
class QToolButton;

namespace menu::app {
class Session;
}

namespace menu::ui {

// A header bar, a small grid with its middle column framed as not editable, a chosen row and a
// button, painted in the swatches' colours.
class SchemePreview final : public QWidget
{
    Q_OBJECT

  public:
    explicit SchemePreview(QWidget* parent);
    void set_scheme(const ColourScheme& scheme);
    const ColourScheme& scheme() const { return scheme_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ColourScheme scheme_;
};

class ColourSchemePanel final : public QGroupBox
{
    Q_OBJECT

  public:
    ColourSchemePanel(app::Session& editor, QWidget* parent);

    // Reads the scheme, the swatches and the custom panel again.
    void show_colours();

    // The widgets in the order Tab visits them.
    QList<QWidget*> tab_chain() const;

    QRadioButton* blue() const { return blue_; }
    QRadioButton* grey() const { return grey_; }
    QRadioButton* custom() const { return custom_; }
    QToolButton* swatch(int role) const { return swatches_[static_cast<std::size_t>(role)]; }
    QWidget* custom_panel() const { return custom_panel_; }
    SchemePreview* preview() const { return preview_; }
    QPushButton* apply_button() const { return apply_; }

  private:
    app::Session& editor_;
    // Qt owns the widgets below through their parent, the panel.
    QRadioButton* blue_ = nullptr;
    QRadioButton* grey_ = nullptr;
    QRadioButton* custom_ = nullptr;
    QWidget* custom_panel_ = nullptr;
    std::array<QToolButton*, app::kColourRoles> swatches_{};
    SchemePreview* preview_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace menu::ui
