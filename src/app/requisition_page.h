// The requisition sub-page: products, prices, mark-ups and the requisition.
#pragma once

namespace menu::app {

class Editor;

class RequisitionPage
{
public:
    explicit RequisitionPage(Editor& editor) : editor_(editor) {}
    RequisitionPage(const RequisitionPage&) = delete;
    RequisitionPage& operator=(const RequisitionPage&) = delete;

    // Empties the page (a base is loading): one empty grid row.
    void reset();
    void set_rows(int rows);
    // Refreshes the page from the base (XlPage).
    void refresh();

private:
    Editor& editor_;
};

}  // namespace menu::app
