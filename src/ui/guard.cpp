/*
 * Turns an exception into a message: a StoreError shows its own text, other exceptions their
 * what() inside a general sentence.
 */
#include "ui/guard.h"

#include "core/store.h"
#include "ui/messages.h"

namespace velmor {

void showFailure(QWidget* owner, const std::exception& e) {
    if (const auto* store = dynamic_cast<const StoreError*>(&e)) {
        Msg::info(owner, store->message());
        return;
    }
    Msg::info(owner, QStringLiteral("No se ha podido completar la operación (%1).")
                         .arg(QString::fromLocal8Bit(e.what())));
}

} // namespace velmor
