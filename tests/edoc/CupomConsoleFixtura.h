#pragma once
// The console as the point-of-sale module drives it for the coupon tests:
// a fresh database with the coupon registers (NFCeFixtura), the fake
// e-document manager with its NFC-e send, event and print routes, the
// console with a session of point of sale 1 on the shared connection, the
// caller's memo, scripted dialogs and a shell recorder.
#include "NFCeFixtura.h"

#include "edoc/U_eDoc.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/FakeManagerImpressao.h"
#include "support/ScriptedDialogs.h"
#include "support/ShellRecorder.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

namespace CupomConsoleFixtura {

struct Linha
{
    QString texto;
    QColor cor;
    bool negrito = false;
};

struct Cenario
{
    std::unique_ptr<FakeManager> manager = std::make_unique<FakeManager>();
    FakeManagerEnvio envio{*manager, FakeManagerEnvio::NFCe()};
    FakeManagerEventos eventos{*manager};
    FakeManagerImpressao impressao{*manager};
    NFCeFixtura::Banco banco{manager->port()};
    ScriptedDialogs dialogos;
    ShellRecorder shell;
    TF_eDoc *console = TForm::Create<TF_eDoc>();
    QTextEdit fita;

    explicit Cenario(TOrigemEnvio_Log origem = oePDV)
    {
        F_eDoc = console;
        console->setarParametrosEDocNFCe(1, tcDBE, 1, origem);
    }
    ~Cenario()
    {
        F_eDoc = nullptr;
        console->Free();
    }

    DbFixture &db() { return *banco.db; }
    QVariant coluna(double id, const QString &nome) { return banco.coluna(id, nome); }

    // The memo's lines with their colour and weight.
    QList<Linha> linhas() const
    {
        QList<Linha> r;
        for (QTextBlock b = fita.document()->begin(); b.isValid(); b = b.next()) {
            QTextCharFormat f = b.charFormat();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                f = it.fragment().charFormat();
                break;
            }
            r.append({b.text(), f.foreground().color(), f.fontWeight() > QFont::Normal});
        }
        return r;
    }
    QStringList textos() const
    {
        QStringList r;
        for (const Linha &l : linhas())
            r << l.texto;
        return r;
    }
    // The first memo line with this text.
    Linha linha(const QString &texto) const
    {
        for (const Linha &l : linhas())
            if (l.texto == texto)
                return l;
        return {QStringLiteral("<sem a linha %1>").arg(texto), QColor(), false};
    }

    // A document the manager knows (authorised unless said otherwise).
    void noManager(const QString &chave, const QString &situacao = QStringLiteral("AUTORIZADA"),
                   const QString &cstat = QStringLiteral("100"), const QString &motivo = QStringLiteral("Autorizado o uso da NF-e"))
    {
        FakeManager::Documento d;
        d.chave = chave;
        d.protocolo = QStringLiteral("142260000012345");
        d.cstat = cstat;
        d.motivo = motivo;
        d.situacao = situacao;
        d.dtAutorizacao = QStringLiteral("16/12/2026 10:31:02");
        d.xml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"/></NFe></nfeProc>").arg(chave);
        manager->store(d);
    }

    int pedidos(const QString &rota) const { return int(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/") + rota).size()); }
};

// The justifications a coupon's cancellation is tried with (columns
// justificativa and recusa, empty when it is taken), the limits of every
// kind's rule: the NFC-e's and the CF-e's tables.
inline void justificativasDoCancelamento()
{
    QTest::addColumn<QString>("justificativa");
    QTest::addColumn<QString>("recusa");
    const QString curta = QStringLiteral("A justificativa deve conter mais de 15 caracteres!");
    const QString longa = QStringLiteral("A justificativa deve conter no máximo 255 caracteres!");
    QTest::newRow("4 characters") << "erro" << curta;
    QTest::newRow("14 characters") << "Cliente desis." << curta;
    QTest::newRow("blank") << "" << curta;
    QTest::newRow("256 characters") << QString(256, QLatin1Char('j')) << longa;
    QTest::newRow("15 characters") << "Cliente desist." << QString();
    QTest::newRow("255 characters") << QString(255, QLatin1Char('j')) << QString();
}

inline const QColor Verde(0, 128, 0);
inline const QColor Vermelho(255, 0, 0);
inline const QColor Preto(0, 0, 0);

} // namespace CupomConsoleFixtura
