/*
 * Defines the requisition page's three operations, each with an empty body.
 */
#include "app/requisition_page.h"

#include "app/editor.h"

namespace menu::app {

void RequisitionPage::reset() {}

void RequisitionPage::set_rows(int) {}

void RequisitionPage::refresh() {}

}  // namespace menu::app
