#include <gtest/gtest.h>
#include "spreadsheet/workbook.h"
TEST(Workbook, Builds) { SUCCEED(); }
