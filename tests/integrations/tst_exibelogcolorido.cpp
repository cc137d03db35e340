// The coloured progress line: its text, colour and weight, one line each.
#include "integrations/ExibeLogColorido.h"
#include "integrations/core/MonitoramentoViagens.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

// Checks the coloured log writer by reading the QTextEdit's document back. Each data row first
// writes a blank line in black, then a message in the row's colour, so a format leaking from one
// call to the next would show. The text comparison fixes that a call ends its own line, and the
// last case needs only to return when the control is null.
class TestExibeLogColorido : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachTextIsALineInItsColour_data()
    {
        QTest::addColumn<int>("cor");
        QTest::addColumn<QColor>("esperada");
        QTest::addColumn<bool>("negrito");
        QTest::newRow("black") << CorLog::Preto << QColor(Qt::black) << false;
        QTest::newRow("green") << CorLog::Verde << QColor(0, 0x80, 0) << true;
        QTest::newRow("red") << CorLog::Vermelho << QColor(0xFF, 0, 0) << true;
    }
    void eachTextIsALineInItsColour()
    {
        QFETCH(int, cor);
        QFETCH(QColor, esperada);
        QFETCH(bool, negrito);
        QTextEdit log;
        ExibeLogColorido(&log, QStringLiteral(" "), CorLog::Preto);
        ExibeLogColorido(&log, QStringLiteral("Envio do XML Concluído!"), cor);
        QCOMPARE(log.toPlainText(), QStringLiteral(" \nEnvio do XML Concluído!\n"));
        // Block 0 is the single space written first, so block 1 is the message whose colour and
        // weight the row describes.
        const QTextBlock linha = log.document()->findBlockByNumber(1);
        const QTextCharFormat formato = linha.begin().fragment().charFormat();
        QCOMPARE(formato.foreground().color(), esperada);
        QCOMPARE(formato.fontWeight() == QFont::Bold, negrito);
    }

    void withoutAControlNothingHappens() { ExibeLogColorido(nullptr, QStringLiteral("x"), CorLog::Vermelho); }
};

QTEST_MAIN(TestExibeLogColorido)
#include "tst_exibelogcolorido.moc"
