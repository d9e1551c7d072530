// Menu kinds and sections on the settings page.
#pragma once

namespace menu::app {

class Editor;

class KindsPage
{
public:
    explicit KindsPage(Editor& editor) : editor_(editor) {}
    KindsPage(const KindsPage&) = delete;
    KindsPage& operator=(const KindsPage&) = delete;

    // Adds the kinds of settings rows 2–21 to the kinds list and the copy-target list (a base is loading).
    void fill_lists_from_sheet();
    // Shows the selected kind's sections and signatures.
    void sLV2Click();

private:
    Editor& editor_;
};

}  // namespace menu::app
