// The dish base sub-page: dish list, dish editor and dish composition.
#pragma once

namespace menu::app {

class Editor;

class DishPage
{
public:
    explicit DishPage(Editor& editor) : editor_(editor) {}
    DishPage(const DishPage&) = delete;
    DishPage& operator=(const DishPage&) = delete;

    // Empties the page (a base is loading): one empty grid row.
    void reset();
    void set_rows(int rows);
    // Refreshes the page from the base (XlPage).
    void refresh();

private:
    Editor& editor_;
};

}  // namespace menu::app
