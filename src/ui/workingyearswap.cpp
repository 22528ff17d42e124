#include "ui/workingyearswap.h"

#include "core/globals.h"
#include "core/settingsviews.h"

namespace velmor {

namespace {
// The company's working year; the year in use when the company record cannot be read.
int companyYear() {
    const int inUse = int(G().num("EJER"));
    if (!Store::hasCurrent()) return inUse;
    try {
        const qint64 y = SettingsViews::companyYear(Store::current().libres());
        return y > 0 ? int(y) : inUse;
    } catch (const StoreError&) {
        return inUse;
    }
}
} // namespace

WorkingYearSwap::WorkingYearSwap(int year) : restore_(companyYear()) {
    if (year > 0) G().setNum("EJER", year);
}

WorkingYearSwap::~WorkingYearSwap() { G().setNum("EJER", restore_); }

} // namespace velmor
