/*
 * Tests the form for choosing the vehicle part to paint and the job texts that go with its boxes.
 * The form is driven directly for captions and ticking rules, then through choose(), which gives
 * back a text, and through Screens::call, which gives back a job number that PaintJob::text turns
 * into wording. For those two calls the clicks are queued with whenUp beforehand, since the result
 * is compared as soon as the call returns.
 */
#include "catalogue/frmpintura.h"
#include "core/document/paintjob.h"
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QSet>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;

namespace {

// Reports a missing box by name but still returns the null pointer, so a caller that cannot be
// sure of the box must test it before use.
QCheckBox* chk(QWidget* f, const char* name) {
    auto* c = f->findChild<QCheckBox*>(name);
    EXPECT_TRUE(c) << name;
    return c;
}
// Names of the ticked boxes, in the order findChildren gives them; the expected lists hold at most
// one name, so that order does not matter.
QStringList ticked(QWidget* f) {
    QStringList out;
    for (auto* c : f->findChildren<QCheckBox*>())
        if (c->isChecked()) out << c->objectName();
    return out;
}

} // namespace

using PaintTest = DataFolderTest;

// Thirty boxes with their own captions (trailing blanks kept) and job texts.
TEST_F(PaintTest, BoxesCaptionsAndTexts) {
    FrmPintura f(nullptr);
    const auto boxes = f.findChildren<QCheckBox*>();
    EXPECT_EQ(boxes.size(), 30);
    QSet<QString> jobs;
    int longest = 0;
    // Must hold before the loop, which indexes panels() up to PaintJob::count.
    ASSERT_EQ(FrmPintura::panels().size(), PaintJob::count);
    for (int i = 0; i < PaintJob::count; ++i) {
        const auto& p = FrmPintura::panels()[i];
        QCheckBox* c = chk(&f, p.name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->text(), QString::fromUtf8(p.caption));
        EXPECT_FALSE(c->isChecked());
        // Job numbers start at 1 while panels start at 0, so panel 0 has job 1 and panel 29 has
        // job 30. Numbers 0 and 31 lie just outside and give an empty text.
        const QString job = PaintJob::text(i + 1);
        EXPECT_TRUE(job.startsWith("PINTAR ")) << job.toStdString();
        jobs.insert(job);
        longest = std::max<int>(longest, job.size());
    }
    // The set drops duplicates, so 30 entries mean that no two boxes share a job text.
    EXPECT_EQ(jobs.size(), 30);
    EXPECT_EQ(PaintJob::text(0), "");
    EXPECT_EQ(PaintJob::text(31), "");
    // The length of PINTAR GUARDAFALDONES DELANTERO IZQUIERDO: 6 + 14 + 9 + 9 letters and 3
    // spaces.
    EXPECT_EQ(longest, 41);
    EXPECT_EQ(chk(&f, "chkBucheti")->text(), "Buche T.I. ");
    EXPECT_EQ(chk(&f, "chkTodo")->text(), "Pintar Todo el Vehículo");
    QStringList texts;
    for (auto* l : f.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Seleccione la pieza a pintar"));
    EXPECT_TRUE(texts.contains("OTRAS PIEZAS"));
    EXPECT_EQ(f.findChild<QToolButton*>("cmdAceptar")->toolTip(), "Aceptar");
    EXPECT_EQ(f.findChild<QToolButton*>("cmdCancelar")->toolTip(), "Cancelar");
}

// At most one box ticked, by mouse or keyboard, the whole vehicle included; "Aceptar" hands
// back the ticked box's text, or one blank; "Cancelar" always one blank.
TEST_F(PaintTest, OnePanelRuleAndResult) {
    struct Case {
        QStringList clicks; // a leading "key:" ticks with the space bar
        bool accept;
        QStringList ticked;
        QString result;
    };
    // Clicking the same box twice unticks it, so the second case ends with none ticked and a blank
    // result. In the last case a box is still ticked, yet cancelling gives the blank.
    const Case cases[] = {
        {{"chkCapot", "chkTecho"}, true, {"chkTecho"}, "PINTAR TECHO"},
        {{"chkCapot", "chkCapot"}, true, {}, " "},
        {{}, true, {}, " "},
        {{"chkCapot", "chkTodo"}, true, {"chkTodo"}, "PINTAR TODO EL VEHICULO"},
        {{"chkTodo", "chkPuertati"}, true, {"chkPuertati"}, "PINTAR PUERTA TRASERA IZQUIERDA"},
        {{"chkParatra", "key:chkGuardafdi"},
         true,
         {"chkGuardafdi"},
         "PINTAR GUARDAFALDONES DELANTERO IZQUIERDO"},
        {{"chkMarco", "chkPiso"}, false, {"chkPiso"}, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks.join(",").toStdString());
        FrmPintura f(nullptr);
        f.show();
        for (QString name : c.clicks) {
            if (name.startsWith("key:"))
                drive(&f).key(name.mid(4), Qt::Key_Space);
            else
                drive(&f).click(name);
        }
        // Read before the closing button, so it shows the effect of the clicks alone.
        EXPECT_EQ(ticked(&f), c.ticked);
        drive(&f).click(c.accept ? "cmdAceptar" : "cmdCancelar");
        EXPECT_EQ(f.result(), c.result);
        EXPECT_FALSE(f.isVisible());
    }
}

// Each opening starts unticked and without the text of the one before.
TEST_F(PaintTest, SecondOpeningStartsAfresh) {
    whenUp<FrmPintura>([](FrmPintura* f) {
        drive(f).click("chkCapot");
        drive(f).click("cmdAceptar");
    });
    EXPECT_EQ(FrmPintura::choose(nullptr), "PINTAR CAPOT");
    // Starts non-empty so that the final check fails if the second form never comes up.
    QStringList seen{"x"};
    whenUp<FrmPintura>([&seen](FrmPintura* f) {
        seen = ticked(f);
        drive(f).click("cmdAceptar");
    });
    EXPECT_EQ(FrmPintura::choose(nullptr), " ");
    EXPECT_TRUE(seen.isEmpty());

    // Other subsystems open it by name and read the wording of the number it gives back.
    whenUp<FrmPintura>([](FrmPintura* f) {
        drive(f).click("chkTecho");
        drive(f).click("cmdAceptar");
    });
    const qint64 n = Screens::call("frmpintura", nullptr, {Screens::Mode::Picker});
    EXPECT_EQ(PaintJob::text(int(n)), "PINTAR TECHO");
    whenUp<FrmPintura>([](FrmPintura* f) {
        drive(f).click("chkTecho");
        drive(f).click("cmdCancelar");
    });
    // Cancelling gives 0, which is no job number, whereas choose() reports the lack of a choice as
    // one blank.
    EXPECT_EQ(Screens::call("frmpintura", nullptr, {Screens::Mode::Picker}), 0);
}
