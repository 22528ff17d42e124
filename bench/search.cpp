// Search of a master form on a large table: a two-letter prefix and a code, through the
// same query the screen runs at every keystroke.
#include "core/globals.h"
#include "core/store.h"
#include "shell/frmbancos.h"
#include "ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velmor;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<FrmBancos> form;
    Fixture() {
        store = Store::open(dir.path());
        Store::setCurrent(store.get());
        WriteTxn t(store->db());
        QSqlQuery q(store->db());
        q.prepare("INSERT INTO banco (cod_banc, nombre, poblacion, telefono1) VALUES (?, ?, ?, ?)");
        for (int i = 1; i <= 100000; ++i) {
            // Names spread over two-letter prefixes AA..ZZ.
            const QString name = QString("%1%2 BANCO %3")
                                     .arg(QChar('A' + i % 26))
                                     .arg(QChar('A' + (i / 26) % 26))
                                     .arg(i);
            q.addBindValue(i);
            q.addBindValue(name);
            q.addBindValue("MADRID");
            q.addBindValue(QString::number(910000000 + i));
            q.exec();
        }
        t.commit();
        form = std::make_unique<FrmBancos>(nullptr);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PrefixSearchTwoLetters(benchmark::State& state) {
    auto& f = fixture();
    f.form->buscarPressed();
    f.form->chooseKey(0);
    auto* box = f.form->findChild<QLineEdit*>("txtBuscar");
    bool flip = false;
    for (auto _ : state) {
        // Each keystroke re-runs the search; alternate two two-letter prefixes.
        box->setText(flip ? "GA" : "GB");
        flip = !flip;
        benchmark::DoNotOptimize(f.form->rowsShown().size());
    }
    state.counters["rows"] = double(f.form->rowsShown().size());
}
BENCHMARK(BM_PrefixSearchTwoLetters)->Unit(benchmark::kMillisecond);

void BM_OneRecordByCode(benchmark::State& state) {
    auto& f = fixture();
    qint64 code = 1;
    for (auto _ : state) {
        f.form->query(MasterForm::Query::One, code);
        code = code % 100000 + 7919;
        benchmark::DoNotOptimize(f.form->record().size());
    }
}
BENCHMARK(BM_OneRecordByCode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
