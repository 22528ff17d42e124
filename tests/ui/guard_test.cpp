#include "core/store.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace velmor;

// A failure inside a slot ends that slot with a message; the event loop and the next slots
// go on. The slot may take fewer arguments than its signal gives.
TEST(GuardTest, AFailureInASlotIsShownAndTheScreenGoesOn) {
    Msg::Script msgs;
    QLineEdit box;
    QStringList seen;
    QObject::connect(&box, &QLineEdit::textChanged, &box,
                     guarded(&box, [&](const QString& t) {
                         if (t == "BLOQUEO") throw StoreError("Los datos están en uso");
                         if (t == "OTRO") throw std::runtime_error("sin memoria");
                         seen << t;
                     }));
    QTableWidget list(2, 2);
    int clicked = -1;
    QObject::connect(&list, &QTableWidget::cellClicked, &list,
                     guarded(&list, [&](int row) { clicked = row; }));

    box.setText("BLOQUEO");
    box.setText("OTRO");
    box.setText("BIEN");
    emit list.cellClicked(1, 0);
    EXPECT_EQ(msgs.texts(), QStringList({"Los datos están en uso",
                                         "No se ha podido completar la operación (sin memoria)."}));
    EXPECT_EQ(seen, QStringList({"BIEN"}));
    EXPECT_EQ(clicked, 1);
}
