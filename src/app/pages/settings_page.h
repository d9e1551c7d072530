// The settings page: codes, server, signatures, logo and colour schemes. Everything but the
// organisation and the logo file lives in the settings sheet; the menu kinds and sections shown
// on the same page are the KindsPage's.
#pragma once

#include "app/page_state.h"

namespace menu::app {

class Workplace;

// The seven colour roles, in the order of settings cells (2,0)…(8,0).
enum ColourRole : int
{
    kHeaderColour = 0,   // "Заголовок"
    kHeaderLineColour,   // "Разделитель заголовка"
    kNonEditableColour,  // "Нередактируемые столбцы"
    kHeaderTextColour,   // "Текст заголовка"
    kChosenRowColour,    // "Строка" of the chosen dishes
    kChosenTextColour,   // "Текст" of the chosen dishes
    kButtonColour,       // "Кнопки"
};

inline constexpr ColourSet kBlueScheme{Rgb{0x0061B0}, Rgb{0xFFFFFF}, Rgb{0x0061B0}, Rgb{0xFFFFFF},
                                       Rgb{0x0061B0}, Rgb{0xFFFFFF}, Rgb{0x0061B0}};
inline constexpr ColourSet kGreyScheme{Rgb{0xFFFFFF}, Rgb{0xA0A0A0}, Rgb{0x0061B0}, Rgb{0x000000},
                                       Rgb{0x999999}, Rgb{0xFFFFFF}, Rgb{0x5D5D5D}};

// The text fields of the settings page.
enum class SettingsField
{
    organisation,
    okud_requisition,
    okud_card,
    okpo,
    branch,
    address,
    port,
    login,
    password,
};

// The fields of settings row 1 into `state`: the codes, the server, the logo switch.
void fill_settings_fields(const spreadsheet::Sheet& settings, SettingsState& state);

class SettingsPage
{
  public:
    explicit SettingsPage(Workplace& work) : work_(work) {}
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;

    // Back to the blue scheme with its defaults and the custom panel hidden (a base is loading).
    void reset_colours();
    // Applies the scheme stored in settings row 0; throws on a colour text that is not a colour.
    void apply_stored_scheme();
    // Fills the fields of the page from settings row 1.
    void fill_fields_from_sheet();
    // Applies the current seven colours to the window: the colours in use, the frame colour and
    // whether the lists' headers are raised.
    void apply_colours();

    // "Сохранить настройки": the codes, the server and the logo switch into settings row 1, the
    // organisation into its own file, the branch into the site file's settings (food.txt), then
    // the base is saved where it belongs.
    void save_settings();
    // "Добавить" of the group "Подписи": the 14 signatures of the selected kind, then a save; they
    // stay shown as that kind's. True when they were stored.
    bool store_signatures();
    // True when the signature fields hold what differs from the selected kind's signatures.
    bool signatures_typed() const;
    // Before the signatures shown are left (another kind chosen): when they were typed and not
    // added, asks whether to add them («Сохранить», «Не сохранять», «Отмена»). True to go on.
    bool settle_signatures();
    // "Обзор": a JPEG picture becomes the 50 × 50 logo.jpg of the data folder.
    void choose_logo();
    // What is typed into a field or a signature field; kept until "Сохранить настройки" or "Добавить".
    void type_field(SettingsField field, std::string text);
    void type_signature(std::size_t index, std::string text);
    // The two switches: set, then the groups they enable follow.
    void set_use_server(bool on);
    void set_logo_in_menu(bool on);
    void toggle_logo_in_menu();  // "Вставлять лого в меню" enables the logo group
    void toggle_use_server();    // "Использовать сервер" enables the server group
    // The button beside the password shows it while pressed.
    void show_password();
    void hide_password();

    // "Синяя" and "Серая" bring their own colours; "Пользовательская" keeps the swatches and
    // shows the custom panel.
    void choose_scheme(Scheme scheme);
    // A click on the swatch of a colour role: the colour dialog,
    // preset to the swatch's colour, picks a new one.
    void pick_swatch_colour(int role);
    // "Применить": applies the swatches and stores the scheme and its seven colours in row 0.
    void apply_scheme();

  private:
    // After a save of the general base whose settings (codes, server, signatures) changed from
    // `before`: the days from today on that exist are counted and offered the new settings.
    void offer_to_carry_settings(const std::vector<std::string>& before);
    Workplace& work_;
};

}  // namespace menu::app
