/*
 * Checks the screens for the workshop's data, the printers and the number series against the rows
 * they store. Each screen goes from viewing to editing with modificar, back to viewing with
 * guardar or cancelar, and closes with volver. Concurrent edits are met in two ways: the workshop
 * record is compared when it is saved, while printers and counters take a lock row in bloqueo at
 * the first change. A second store plays the other workstation. Screens that block their caller
 * are driven by a whenUp callback queued beforehand, and the fixture's platform and msgs supply
 * chooser answers and collect messages.
 */
#include "core/series.h"
#include "core/settingslock.h"
#include "shell/frmbancos.h"
#include "shell/frmimpresoras.h"
#include "shell/frmseries.h"
#include "shell/frmtaller.h"
#include "support/fixture.h"
#include "ui/bankpanel.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;

namespace {} // namespace

class TallerTest : public DataFolderTest {
protected:
    // Fills the three fields guardar insists on and nothing else. The text is typed in lower case
    // while the row is expected in upper case: "b50123456" is stored as "B50123456".
    void fillRequired(FrmTaller& f) {
        drive(&f).type("txtNombre", "talleres moreno");
        drive(&f).type("txtCif", "b50123456");
        drive(&f).type("txtTelefono1", "976123456");
    }
    QVariant stored(const char* column) {
        // A bound value cannot stand for a column name, so the name is pasted into the statement;
        // callers pass literals.
        return scalar(libres(), QStringLiteral("SELECT %1 FROM empresa WHERE id = 1").arg(column));
    }
    QTabWidget* pages(QWidget* f) { return f->findChild<QTabWidget*>("pagina"); }
};

TEST_F(TallerTest, RequiredFieldsAreAskedForInOrderWithTheirPageBroughtForward) {
    FrmTaller f(nullptr);
    f.show();
    EXPECT_FALSE(f.editing());
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtNombre")->isReadOnly());
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdSalir"));
    EXPECT_FALSE(drive(&f).enabled("cmdAceptar") || drive(&f).enabled("cmdCancelar") ||
                 drive(&f).enabled("cmdBanco"));
    f.modificar();
    EXPECT_FALSE(drive(&f).enabled("cmdModificar") || drive(&f).enabled("cmdSalir"));
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtProvincia")->isReadOnly()); // never typed
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtNombre"));

    struct Step {
        const char* fill;
        QString value;
        QString message;
        const char* focus;
    };
    const QList<Step> steps = {
        {nullptr, {}, "Introduzca el nombre de la empresa", "txtNombre"},
        {"txtNombre", "TALLERES MORENO", "Introduzca el C.I.F. de la empresa", "txtCif"},
        {"txtCif", "B50123456", "Introduzca el 1º teléfono de la empresa", "txtTelefono1"},
    };
    // Each pass fills the field the previous pass was asked for, so guardar gets one check
    // further: with the name typed it stops at the C.I.F., and with that typed at the telephone.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message.toStdString());
        if (s.fill) drive(&f).type(s.fill, s.value);
        // The second page is put in front before each save, so that index 0 afterwards shows
        // guardar brought the first page forward and did not merely find it there.
        pages(&f)->setCurrentIndex(1);
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->shown.size(), 1);
        EXPECT_EQ(msgs->shown[0].text, s.message);
        EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
        EXPECT_EQ(pages(&f)->currentIndex(), 0);
        EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>(s.focus));
        EXPECT_TRUE(f.editing());
    }
    // None of the three refused saves wrote anything, not even the name, which was already valid
    // in the second and third.
    EXPECT_EQ(stored("nomtien"), "");
    drive(&f).type("txtTelefono1", "976123456");
    // The province follows from the postcode: 50001 puts ZARAGOZA in a box that cannot be typed
    // in, and the save stores that text with the rest.
    drive(&f).type("txtPostal", "50001");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "ZARAGOZA");
    drive(&f).type("txtIva", "10.5");
    msgs->shown.clear();
    f.guardar();
    EXPECT_TRUE(msgs->shown.isEmpty());
    EXPECT_FALSE(f.editing());
    EXPECT_TRUE(f.isVisible()); // closes after its save only on the first run
    EXPECT_EQ(stored("nomtien"), "TALLERES MORENO");
    EXPECT_EQ(stored("provincia"), "ZARAGOZA");
    // The rate is kept as a whole number of hundredths, so 10.5 typed on screen is 1050 in the
    // row.
    EXPECT_EQ(stored("iva").toInt(), 1050);
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtNombre")->isReadOnly());
}

TEST_F(TallerTest, FirstRunOpensInEditingWithTheLogoPresetAndClosesAfterItsSave) {
    G().setFlag("CONFIGU", false); // not yet configured: the menu's opener takes that mode
    bool sawEditing = false, sawPicture = false;
    QString preset;
    // The callback runs while Screens::open is still waiting for the screen to close, so it has to
    // be queued first, and what it sees is carried out through the captured locals.
    whenUp<FrmTaller>([&](FrmTaller* f) {
        sawEditing = f->editing() && f->firstRun();
        preset = f->logoPath();
        sawPicture = !f->findChild<QLabel*>("imgLogo")->pixmap().isNull();
        // "Cancelar" on the first run leaves it open, in viewing.
        f->cancelar();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->logoPath().isEmpty());
        // Cancelling left the screen in viewing, so editing has to be entered again. The save that
        // follows is the one that closes the screen and lets Screens::open return.
        f->modificar();
        fillRequired(*f);
        f->guardar();
    });
    ASSERT_TRUE(Screens::open("frmtaller", nullptr)); // returns once the screen has closed
    EXPECT_TRUE(sawEditing);
    EXPECT_EQ(preset, store->path("Logo/LOGOTIPO.BMP"));
    EXPECT_TRUE(sawPicture); // the sample logo, put there for the first configuration
    EXPECT_EQ(stored("nomtien"), "TALLERES MORENO");
    EXPECT_EQ(stored("cif"), "B50123456");
    EXPECT_EQ(stored("logo"), ""); // the preset went with "Cancelar"

    // A refused save does not close it: the first-run step stays until a save or "Volver".
    whenUp<FrmTaller>([](FrmTaller* f) {
        drive(f).type("txtNombre", "");
        f->guardar();
        EXPECT_TRUE(f->isVisible());
        // The exit button is disabled during an edit, so the edit is dropped before volver can
        // close the screen and let firstRunStep return.
        f->cancelar();
        f->volver();
    });
    SettingsForm::firstRunStep<FrmTaller>(nullptr);
}

TEST_F(TallerTest, AChangeFromAnotherWorkstationRefusesTheSaveAndKeepsTheTypedValues) {
    FrmTaller f(nullptr);
    f.show();
    f.modificar();
    fillRequired(f);
    drive(&f).type("txtDireccion", "CALLE NUEVA, 1");

    // The main window of another workstation writes the same working year: no change.
    auto other = second();
    run(other->libres(), "UPDATE empresa SET ejercicio = ejercicio WHERE id = 1");
    // ... but another workstation's edit of the record is one.
    run(other->libres(), "UPDATE empresa SET telefono2 = '976999999' WHERE id = 1");
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.contains("otro puesto")) << msgs->shown[0].text.toStdString();
    EXPECT_TRUE(f.editing());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "TALLERES MORENO");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDireccion")->text(), "CALLE NUEVA, 1");
    // A refused save is not merged with the other change: the name typed here stays out of the
    // row, and the telephone written by the other workstation stays in it.
    EXPECT_EQ(stored("nomtien"), "");
    EXPECT_EQ(stored("telefono2"), "976999999");

    // "Cancelar" shows the record as it now stands; the next edit saves.
    f.cancelar();
    // cancelar reads the record again instead of going back to the values loaded when the screen
    // opened. Without that, the next save would put the old empty telephone back over 976999999.
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTelefono2")->text(), "976999999");
    f.modificar();
    fillRequired(f);
    // This time the year is the one thing written elsewhere after the edit began, and the save
    // goes through. A write that leaves the values as they were therefore does not count as a
    // change, even though it touches the same row.
    run(other->libres(), "UPDATE empresa SET ejercicio = ejercicio WHERE id = 1");
    msgs->shown.clear();
    f.guardar();
    EXPECT_TRUE(msgs->shown.isEmpty()) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(stored("nomtien"), "TALLERES MORENO");
    EXPECT_EQ(stored("telefono2"), "976999999");
}

TEST_F(TallerTest, SavedYearBecomesTheWorkingYear) {
    run(libres(), "UPDATE empresa SET ejercicio = 2025 WHERE id = 1");
    // The statement above changes the row without passing through the form, so the global year is
    // brought into line by hand. Both start from 2025, and the later 2030 can come from the save
    // alone.
    G().setNum("EJER", 2025);
    FrmTaller f(nullptr);
    auto* year = f.findChild<QComboBox*>("cboEjercicio");
    EXPECT_EQ(year->currentText(), "2025");
    EXPECT_FALSE(year->isEnabled());
    f.modificar();
    fillRequired(f);
    year->setCurrentIndex(year->findText("2030"));
    EXPECT_EQ(G().num("EJER"), 2025); // only the save changes it
    f.guardar();
    EXPECT_EQ(G().num("EJER"), 2030);
    EXPECT_EQ(stored("ejercicio").toInt(), 2030);

    // A year list that cannot be read: its text, and the stored year alone to choose.
    run(libres(), "ALTER TABLE periodo RENAME TO periodo_fuera");
    msgs->shown.clear();
    FrmTaller g(nullptr);
    ASSERT_EQ(msgs->shown.size(), 1);
    auto* years = g.findChild<QComboBox*>("cboEjercicio");
    ASSERT_EQ(years->count(), 1);
    EXPECT_EQ(years->currentText(), "2030");
    run(libres(), "ALTER TABLE periodo_fuera RENAME TO periodo");
}

TEST_F(TallerTest, LogoChooserAndBankPickerFillTheBufferUntilCancelar) {
    const QString former = VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png";
    {
        // The bank and the row that points to it are written before the form is built, so its
        // first load already shows the bank's name and the logo.
        WriteTxn t(db());
        insertRow(db(), "banco",
                  {{"cod_banc", 1}, {"nombre", "BANCO NORTE"}, {"telefono1", "911"}});
        t.commit();
    }
    run(libres(), "UPDATE empresa SET logo = :l, codban = 1 WHERE id = 1", {{"l", former}});
    FrmTaller f(nullptr);
    f.show();
    auto* panel = f.findChild<BankPanel*>("pnlBanco");
    EXPECT_EQ(panel->field("nombre"), "BANCO NORTE");
    EXPECT_FALSE(f.findChild<QLabel*>("imgLogo")->pixmap().isNull());

    f.chooseLogo(); // viewing: no chooser
    EXPECT_TRUE(platform.calls.isEmpty());
    f.modificar();
    // No file answer is queued, which the fixture's platform takes as a cancelled chooser. The
    // call is still counted, hence two chooseFile entries further down.
    f.chooseLogo(); // cancelled: the former logo stays
    EXPECT_EQ(f.logoPath(), former);
    platform.fileAnswers << "  /datos/Logo/OTRO.BMP  ";
    f.chooseLogo();
    // Blanks around the chosen path are trimmed before it is kept. The path lives in the form's
    // buffer until a save, so cancelar can still undo it.
    EXPECT_EQ(f.logoPath(), "/datos/Logo/OTRO.BMP");
    EXPECT_EQ(platform.calls, QStringList({"chooseFile", "chooseFile"}));

    // Leaving the bank picker with "Volver" leaves the workshop without a bank.
    whenUp<FrmBancos>([](FrmBancos* b) { b->volver(); });
    f.chooseBank();
    // Code 0 means no bank, and the panel empties along with it. The stored codban is still 1 at
    // this point, which is what cancelar goes back to.
    EXPECT_EQ(f.bankCode(), 0);
    EXPECT_EQ(panel->field("nombre"), "");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtCuenta"));

    // "Cancelar" brings back the stored logo and bank.
    f.cancelar();
    EXPECT_EQ(f.logoPath(), former);
    EXPECT_EQ(f.bankCode(), 1);
    EXPECT_EQ(panel->field("nombre"), "BANCO NORTE");

    // A bank picked from the list is stored with the save.
    f.modificar();
    fillRequired(f);
    // Key 0 searches the banks by name, so "BANCO" brings BANCO NORTE to row 0. The click ends the
    // picker and chooseBank takes over its code, 1.
    whenUp<FrmBancos>([](FrmBancos* b) {
        b->chooseKey(0);
        test::typeSearch(b, "BANCO");
        b->clickRow(0);
    });
    f.chooseBank();
    EXPECT_EQ(f.bankCode(), 1);
    f.guardar();
    EXPECT_EQ(stored("codban").toInt(), 1);
    // OTRO.BMP went with cancelar before this edit began, so the save writes the former path
    // again.
    EXPECT_EQ(stored("logo"), former);
}

class ImpresorasTest : public DataFolderTest {
protected:
    QVariant stored(const char* column) {
        return scalar(libres(),
                      QStringLiteral("SELECT %1 FROM impresoras WHERE id = 1").arg(column));
    }
    void setPrinters(const QString& t, const QString& e, const QString& l) {
        run(libres(), "UPDATE impresoras SET tickets = :t, etiquetas = :e, listados = :l",
            {{"t", t}, {"e", e}, {"l", l}});
    }
    // Counts the locks of every owner and resource, so a 1 says that one lock exists, not whose it
    // is.
    int locks() { return scalar(libres(), "SELECT count(*) FROM bloqueo").toInt(); }
};

TEST_F(ImpresorasTest, CancelledChooserEmptiesTheBoxAndGuardarAsksForEachPrinterInOrder) {
    setPrinters("TICKETERA", "ETIQUETADORA", "LASER");
    FrmImpresoras f(nullptr);
    f.show();
    for (const char* b : {"cmdTickets", "cmdEtiquetas", "cmdListados", "cmdAceptar", "cmdCancelar"})
        EXPECT_FALSE(drive(&f).enabled(b)) << b;
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdSalir"));
    f.choose(PrintPurpose::Ticket); // viewing: nothing happens
    EXPECT_TRUE(platform.calls.isEmpty());
    f.modificar();
    EXPECT_TRUE(drive(&f).enabled("cmdTickets") && drive(&f).enabled("cmdAceptar"));
    EXPECT_FALSE(drive(&f).enabled("cmdModificar") || drive(&f).enabled("cmdSalir"));

    // Every chooser cancelled: the three boxes empty, asked for in the order of the screen.
    f.findChild<QToolButton*>("cmdListados")->click();
    f.findChild<QToolButton*>("cmdTickets")->click();
    f.findChild<QToolButton*>("cmdEtiquetas")->click();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTickets")->text(), "");
    struct Step {
        const char* box;
        PrintPurpose purpose;
        QString message;
    };
    const QList<Step> steps = {
        {"txtTickets", PrintPurpose::Ticket, "Escoga la impresora de tickets "},
        {"txtEtiquetas", PrintPurpose::Label, "Escoga la impresora de etiquetas "},
        {"txtListados", PrintPurpose::Listing, "Escoga la impresora de listados "}};
    // Each pass answers just the box that was asked for, so the following guardar gets as far as
    // the next empty one. The screen stays in editing throughout, which lets choose work between
    // the refusals.
    for (const Step& s : steps) {
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->shown.size(), 1);
        EXPECT_EQ(msgs->shown[0].text, s.message);
        EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
        EXPECT_TRUE(f.editing());
        platform.printerAnswers << "PDF";
        f.choose(s.purpose);
        EXPECT_EQ(drive(&f).find<QLineEdit>(s.box)->text(), "PDF");
    }
    // All three boxes say PDF by now, yet the row still has TICKETERA: the choices stay in the
    // buffer until the fourth guardar, the first to find no box empty.
    EXPECT_EQ(stored("tickets"), "TICKETERA");
    msgs->shown.clear();
    f.guardar();
    EXPECT_TRUE(msgs->shown.isEmpty()) << msgs->texts().join("|").toStdString();
    EXPECT_FALSE(f.editing());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(stored("tickets"), "PDF");
    EXPECT_EQ(stored("listados"), "PDF");
    // The first choice took a lock on the printers' row, and a finished save has to give it back
    // or other workstations would be held off.
    EXPECT_EQ(locks(), 0);
}

TEST_F(ImpresorasTest, WithoutInstalledPrintersTheChoiceIsPdfOutput) {
    // With an empty list of printers choose does not ask the platform at all. It fills in PDF by
    // itself and explains this in a message.
    platform.printers.clear();
    FrmImpresoras f(nullptr);
    f.modificar();
    f.choose(PrintPurpose::Listing);
    EXPECT_FALSE(platform.calls.contains("choosePrinter"));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtListados")->text(), "PDF");
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.startsWith("No hay ninguna impresora instalada"));
}

TEST_F(ImpresorasTest, FirstRunOpensInEditingAndClosesAfterItsSave) {
    G().setFlag("CONFIGU", false);
    bool sawEditing = false;
    whenUp<FrmImpresoras>([&](FrmImpresoras* f) {
        sawEditing = f->editing();
        // The answers are used up in the order they are queued, so the three calls below have to
        // follow the same order: T1 for tickets, E1 for labels, L1 for listings.
        platform.printerAnswers << "T1"
                                << "E1"
                                << "L1";
        f->choose(PrintPurpose::Ticket);
        f->choose(PrintPurpose::Label);
        f->choose(PrintPurpose::Listing);
        f->guardar();
    });
    ASSERT_TRUE(Screens::open("frmimpresoras", nullptr));
    EXPECT_TRUE(sawEditing);
    EXPECT_EQ(stored("etiquetas"), "E1");
    EXPECT_EQ(locks(), 0);
}

TEST_F(ImpresorasTest, RowIsLockedFromTheFirstChangeAndOthersAreToldWho) {
    setPrinters("T", "E", "L");
    auto other = second();
    {
        // Another workstation is changing the printers.
        SettingsLock theirs(other->libres(), "impresoras", "los datos de las impresoras",
                            "PUESTO2\\ana", "ANA");
        ASSERT_TRUE(theirs.acquire());
        FrmImpresoras f(nullptr);
        f.modificar();
        f.choose(PrintPurpose::Listing);
        EXPECT_TRUE(platform.calls.isEmpty()); // no chooser
        ASSERT_EQ(msgs->shown.size(), 1);
        EXPECT_TRUE(msgs->shown[0].text.contains("PUESTO2\\ana (ANA)"));
        // Being refused the lock ends the edit, so the screen is back in viewing with the stored
        // L. The chooser is not even opened, since its answer could not be kept.
        EXPECT_FALSE(f.editing());
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtListados")->text(), "L");
    }
    EXPECT_EQ(locks(), 0);

    // Ours from the first change until "Cancelar"; a closed screen leaves no lock either.
    {
        FrmImpresoras f(nullptr);
        f.modificar();
        EXPECT_EQ(locks(), 0); // "Modificar" alone changes nothing
        platform.printerAnswers << "OTRA";
        f.choose(PrintPurpose::Listing);
        EXPECT_EQ(locks(), 1);
        // The screen's lock is a row in the database, so the other store meets it too, and a
        // second owner is turned away while it stands.
        SettingsLock theirs(other->libres(), "impresoras", "los datos de las impresoras",
                            "PUESTO2\\ana");
        EXPECT_FALSE(theirs.acquire());
        f.cancelar();
        EXPECT_EQ(locks(), 0);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtListados")->text(), "L");
        f.modificar();
        platform.printerAnswers << "OTRA";
        f.choose(PrintPurpose::Listing);
        // The form is destroyed at the brace below in the middle of an edit, without guardar or
        // cancelar, so its destruction has to release the lock.
        EXPECT_EQ(locks(), 1);
    }
    EXPECT_EQ(locks(), 0);

    // A lock that expired and was taken over refuses the save; the choice stays on screen.
    FrmImpresoras f(nullptr);
    f.modificar();
    platform.printerAnswers << "OTRA";
    f.choose(PrintPurpose::Listing);
    // Setting the lock's time back to the year 2000 makes it expired at once. The other
    // workstation can then take it over while this screen still believes it is editing under its
    // own lock.
    run(libres(), "UPDATE bloqueo SET desde = '2000-01-01T00:00:00Z'");
    SettingsLock theirs(other->libres(), "impresoras", "los datos de las impresoras",
                        "PUESTO2\\ana");
    ASSERT_TRUE(theirs.acquire());
    msgs->shown.clear();
    // Holding the lock at the first change is not enough: guardar checks that it still owns it
    // before writing. Otherwise OTRA would overwrite the row while PUESTO2 is changing it.
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.contains("PUESTO2\\ana"));
    EXPECT_TRUE(f.editing());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtListados")->text(), "OTRA");
    EXPECT_EQ(stored("listados"), "L");
}

class SeriesScreenTest : public DataFolderTest {
protected:
    QString shownLetter(FrmSeries& f) { return f.findChild<QComboBox*>("cboSerie")->currentText(); }
    void setCounter(Series::Kind k, const QString& letter, qint64 v) {
        WriteTxn t(db());
        Series::set(db(), k, letter, v);
        t.commit();
    }
    // Peeking reads the next number to be issued without using it up, so a check does not disturb
    // what it measures. Tickets and delivery notes have one counter each and go with the empty
    // letter; invoices have one for each letter.
    qint64 counter(Series::Kind k, const QString& letter = {}) {
        return Series::peek(db(), k, letter);
    }
};

TEST_F(SeriesScreenTest, OpensOnAAndComesBackToAAfterEveryWayOut) {
    setCounter(Series::Kind::Invoice, "A", 10);
    setCounter(Series::Kind::Invoice, "C", 30);
    FrmSeries f(nullptr);
    f.show();
    EXPECT_EQ(shownLetter(f), "A");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFactura")->text(), "10");
    EXPECT_FALSE(f.findChild<QComboBox*>("cboSerie")->isEnabled());
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtTicket")->isReadOnly());

    // Starts a new edit on A and moves it to C. The invoice box then shows C's 30 in place of A's
    // 10 and takes the focus, since it is the number that depends on the letter.
    auto chooseC = [&] {
        f.modificar();
        EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtTicket"));
        f.chooseLetter("C");
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtFactura")->text(), "30");
        EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtFactura"));
    };
    chooseC();
    f.guardar();
    EXPECT_EQ(shownLetter(f), "A");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFactura")->text(), "10");
    chooseC();
    f.cancelar();
    EXPECT_EQ(shownLetter(f), "A");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFactura")->text(), "10");
    chooseC();
    f.volver(); // disabled while editing
    EXPECT_TRUE(f.isVisible());
    f.cancelar();
    f.volver();
    EXPECT_FALSE(f.isVisible());
    // Closing hides the form without destroying it, as it is a local of the test, so its letter
    // can still be read.
    EXPECT_EQ(shownLetter(f), "A");
}

TEST_F(SeriesScreenTest, HandSetNumbersAreSavedAndUntouchedCountersKeepWhatDocumentsTook) {
    setCounter(Series::Kind::Ticket, {}, 57);
    setCounter(Series::Kind::DeliveryNote, {}, 200);
    FrmSeries f(nullptr);
    f.show();
    f.modificar();
    drive(&f).type("txtTicket", "1");
    // A number typed for a letter is dropped when another letter is chosen.
    drive(&f).type("txtFactura", "77");
    f.chooseLetter("B");
    drive(&f).type("txtFactura", "500");
    // Meanwhile another workstation issues a delivery note.
    auto other = second();
    {
        WriteTxn t(other->db());
        // Taking returns 200 and leaves 201 as the next number, while the open screen still shows
        // the 200 it loaded. If guardar wrote back boxes nobody typed in, the counter would return
        // to 200 and the same number would be issued twice.
        EXPECT_EQ(Series::take(other->db(), Series::Kind::DeliveryNote), 200);
        t.commit();
    }
    f.guardar();
    EXPECT_TRUE(msgs->shown.isEmpty()) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(counter(Series::Kind::Ticket), 1);
    // A was not set in this test, so 1 is its starting value: the 77 typed while A was shown left
    // no trace, and just B, the letter chosen at the time of saving, got its number.
    EXPECT_EQ(counter(Series::Kind::Invoice, "A"), 1);
    EXPECT_EQ(counter(Series::Kind::Invoice, "B"), 500);
    EXPECT_EQ(counter(Series::Kind::DeliveryNote), 201);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM bloqueo").toInt(), 0);
}

TEST_F(SeriesScreenTest, ACounterBeingChangedHoldsDocumentsBackWithAClearMessage) {
    setCounter(Series::Kind::Ticket, {}, 57);
    FrmSeries f(nullptr);
    f.show();
    f.modificar();
    // The lock is taken by typing, not by saving, so the other store already meets it although the
    // row still holds 57.
    drive(&f).type("txtTicket", "100");
    auto other = second();
    try {
        WriteTxn t(other->db());
        Series::take(other->db(), Series::Kind::Ticket);
        // FAIL leaves the test at once and is reached when take did not throw; the StoreError
        // caught below is the expected course.
        FAIL() << "a locked counter was taken";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().startsWith("Los números de los tickets están en uso") &&
                    e.message().contains("PUESTO1\\taller"))
            << e.message().toStdString();
    }
    // The delivery-note counter is not locked.
    {
        WriteTxn t(other->db());
        EXPECT_NO_THROW(Series::take(other->db(), Series::Kind::DeliveryNote));
    }
    f.guardar();
    WriteTxn t(other->db());
    // The save released the lock, and the first number handed out is the 100 typed on the screen,
    // leaving 101. The commit has to come before the last check, which reads through the first
    // store and would not see an uncommitted take.
    EXPECT_EQ(Series::take(other->db(), Series::Kind::Ticket), 100);
    t.commit();
    EXPECT_EQ(counter(Series::Kind::Ticket), 101);
}

TEST_F(SeriesScreenTest, CounterInUseElsewhereCancelsTheEdit) {
    auto other = second();
    // Resource and subject come from Series itself, so this lock is sure to be the one the screen
    // asks for. With a differing resource name the two would not meet and nothing would be
    // refused.
    SettingsLock theirs(other->db(), Series::lockResource(Series::Kind::DeliveryNote),
                        Series::lockSubject(Series::Kind::DeliveryNote), "PUESTO2\\ana", "ANA");
    ASSERT_TRUE(theirs.acquire());
    FrmSeries f(nullptr);
    f.show();
    f.modificar();
    // The ticket box accepts its 5, then the delivery-note box runs into the other lock, and the
    // edit is cancelled as a whole. The ticket number returns to 1 and its lock goes too, which is
    // why one row remains in bloqueo.
    drive(&f).type("txtTicket", "5");
    drive(&f).type("txtAlbaran", "9");
    ASSERT_FALSE(msgs->shown.isEmpty());
    EXPECT_TRUE(msgs->shown[0].text.startsWith("Los números de los albaranes están en uso en el "
                                               "puesto PUESTO2\\ana (ANA)"))
        << msgs->shown[0].text.toStdString();
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTicket")->text(), "1");
    EXPECT_EQ(counter(Series::Kind::Ticket), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM bloqueo").toInt(), 1); // theirs only
}
