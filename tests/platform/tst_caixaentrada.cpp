// The dialog service's input box as a clerk meets it: the text it offers
// shows whole in its edit (the point of sale's justification, an address
// list), and a text wider than the screen leaves the box inside the screen.
#include "platform/DialogService.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `olha` on the input box once it shows, then accepts it.
void quandoAbrir(const std::function<void(QInputDialog &)> &olha)
{
    QTimer::singleShot(0, [olha] {
        auto *caixa = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible()) {
            quandoAbrir(olha);
            return;
        }
        olha(*caixa);
        caixa->accept();
    });
}

} // namespace

class TestCaixaEntrada : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theOfferedTextShowsWhole_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("short") << QStringLiteral("Sim");
        QTest::newRow("justification") << QStringLiteral("Cancelamento a pedido do cliente");
        QTest::newRow("addresses") << QStringLiteral("joao@cliente.test; financeiro@cliente.test; compras@cliente.test");
    }
    void theOfferedTextShowsWhole()
    {
        QFETCH(QString, valor);
        int precisa = 0, tem = 0;
        quandoAbrir([&](QInputDialog &caixa) {
            auto *edit = caixa.findChild<QLineEdit *>();
            QVERIFY(edit);
            const int moldura = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            precisa = edit->fontMetrics().horizontalAdvance(valor) + 2 * (moldura + 2);
            tem = edit->width();
        });
        const std::optional<QString> lido = InputBox(QStringLiteral("Cancela"), QStringLiteral("Justificativa:"), valor);
        QCOMPARE(lido, std::optional<QString>(valor));
        QVERIFY2(precisa > 0 && tem >= precisa, qPrintable(QStringLiteral("%1 < %2").arg(tem).arg(precisa)));
    }

    void aTextWiderThanTheScreenKeepsTheBoxInside()
    {
        const QString valor = QStringLiteral("Numeração pulada pelo caixa ").repeated(20);
        QRect caixaNaTela, tela;
        quandoAbrir([&](QInputDialog &caixa) {
            caixaNaTela = caixa.frameGeometry();
            tela = caixa.screen()->availableGeometry();
        });
        QCOMPARE(InputBox(QStringLiteral("Inutiliza"), QStringLiteral("Motivo:"), valor), std::optional<QString>(valor));
        QVERIFY2(tela.contains(caixaNaTela), qPrintable(QStringLiteral("%1 x %2").arg(caixaNaTela.width()).arg(tela.width())));
    }
};

QTEST_MAIN(TestCaixaEntrada)
#include "tst_caixaentrada.moc"
