// The settings page: codes, server, signatures, logo and colour schemes.
#pragma once

namespace menu::app {

class Editor;

class SettingsPage
{
public:
    explicit SettingsPage(Editor& editor) : editor_(editor) {}
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;

    // Back to the blue scheme with its defaults and the custom panel hidden (a base is loading).
    void reset_colours();
    // Applies the scheme stored in settings row 0; throws on a colour text that is not a colour.
    void apply_stored_scheme();
    // Fills the fields of the page from settings row 1.
    void fill_fields_from_sheet();
    // Applies the current seven colours to the window and sets the three colour globals.
    void XlCvet();

private:
    Editor& editor_;
};

}  // namespace menu::app
