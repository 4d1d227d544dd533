// Shared variables: unset semantics, and the shortest decimal form the points fields show.
#include <gtest/gtest.h>

#include "engine/SharedVariables.h"
#include "engine/TextObjects.h"

using namespace valdorn;

namespace {

TEST(SharedVariables, numbersShowInTheirShortestDecimalForm) {
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so "0.3" holds only if the formatter drops the
    // last digits. Negative zero must lose its sign, and 43.5 - 2 * 25 gives -6.5.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {-0.0, "0"},  {12, "12"},     {3.5, "3.5"},     {-2, "-2"},
        {0.1 + 0.2, "0.3"}, {132, "132"}, {-1.5, "-1.5"}, {1e6, "1000000"}, {43.5 - 2 * 25, "-6.5"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
}

TEST(SharedVariables, unsetComparesUnequalToEveryNumberAndIsNeverGreater) {
    SharedVariables vars;
    // Zero and a negative number are both here on purpose: if unset were read as 0, it would equal
    // 0.0 and be greater than -1.0.
    for (double n : {-1.0, 0.0, 1.0}) {
        EXPECT_FALSE(isNumber(vars.get("pask"), n));
        EXPECT_FALSE(isGreater(vars.get("pask"), n));
    }
    vars.set("pask", 3);
    EXPECT_TRUE(isGreater(vars.get("pask"), 2));
    EXPECT_FALSE(isGreater(vars.get("pask"), 3));
    vars.set("pask", std::nullopt);
    EXPECT_FALSE(vars.isSet("pask"));
}

TEST(SharedVariables, aBoundTextFieldShowsAndSetsItsVariable) {
    SharedVariables vars;
    TextField field(QFont(), Qt::black, QRectF(0, 0, 50, 20));
    // The field keeps working with this store after binding, so `vars` is declared first and is
    // destroyed after the field.
    field.bind(&vars, "punktid");
    EXPECT_EQ(field.text(), "");
    vars.set("punktid", 12.5);
    EXPECT_EQ(field.text(), "12.5");
    field.setText("4");
    EXPECT_EQ(vars.get("punktid"), 4);
    field.setText("");  // no number: unset
    EXPECT_FALSE(vars.isSet("punktid"));
}

}  // namespace
