// Two slip runs at once over the same open titles, each in a database
// session of its own: this program runs the first and, while the first has
// taken a title and not yet stored its slip (its range warning is up), runs
// the second as a second process of itself ("--segunda-sessao"), which
// prints what its run told the clerk. Every title ends with one slip and
// one nosso número, and the second clerk is told which title the other run
// was making.
#include "BoletoRunFixtura.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "platform/core/TDatabase.h"
#include "support/HelperProcess.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>

using namespace BoletoRunFixtura;

namespace {

const char *const kSegundaSessao = "--segunda-sessao";

TSaidaGeracaoBoleto saidaCom(QStringList &erros, QStringList &avisos)
{
    TSaidaGeracaoBoleto s = saidaGravada(erros);
    s.Aviso = [&avisos](const QString &t) { avisos << t; };
    return s;
}

// The second clerk: a connection of its own to the database, its keys of
// the titles, one viewing run; what it was told goes to standard output,
// one text a line, warnings first marked "aviso:" and errors "erro:".
int segundaSessao(const QString &servidor, const QString &usuario, const QStringList &titulos)
{
    TDatabase banco(QStringLiteral("Data_Base"));
    banco.Params << QStringLiteral("SERVER NAME=") + servidor << QStringLiteral("USER NAME=") + usuario;
    banco.Open();
    ShellGravador shell;
    shell.instalar();
    QList<double> numeros;
    for (const QString &t : titulos)
        numeros << t.toDouble();
    chave(10, numeros);
    QStringList erros, avisos;
    {
        TGeracaoBoleto g(saidaCom(erros, avisos));
        g.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(), false, false, false);
    }
    shell.desinstalar();
    for (const QString &a : avisos)
        std::printf("aviso:%s\n", a.toUtf8().constData());
    for (const QString &e : erros)
        std::printf("erro:%s\n", e.toUtf8().constData());
    return 0;
}

} // namespace

class TestBoletoGeracaoConcorrente : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    ShellGravador shell;
    QStringList erros, avisos;

    // Runs the second session over the titles and waits for it to end.
    QStringList segundaSessao(const QStringList &titulos)
    {
        QProcess outra;
        outra.setProgram(QCoreApplication::applicationFilePath());
        outra.setArguments(QStringList{QString::fromLatin1(kSegundaSessao), db->serverUri(), db->userName()} + titulos);
        outra.start();
        if (!WaitForHelper(outra, QStringLiteral("segunda sessão")))
            return {};
        return QString::fromUtf8(outra.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList porTitulo(const QString &coluna)
    {
        return db->column(
            QStringLiteral("select %1 from kaldo_fin.titulo_receber t order by t.sequencial_titulo_receber").arg(coluna));
    }

private Q_SLOTS:
    void init()
    {
        db = bancoDoRun(QStringLiteral("V"));
        // The range is used up: each title's build shows the warning.
        db->exec(QStringLiteral("update kaldo_fin.conta_corrente set nosso_numero_fim = 101, flag_mensagem = 1"));
        erros.clear();
        avisos.clear();
        shell.instalar();
        limpaPasta();
    }
    void cleanup()
    {
        shell.desinstalar();
        limpaPasta();
        db.reset();
    }

    void testDuasSessoesUmBoletoPorTitulo()
    {
        chave(10, {1, 2, 3});
        QStringList outra;
        TSaidaGeracaoBoleto s = saidaCom(erros, avisos);
        // The first clerk looks at title 1's range warning: the slip is
        // built, not yet stored, when the second clerk's run goes.
        s.ExibirMensagemNossoNumero = [&](const QString &) {
            if (outra.isEmpty())
                outra = segundaSessao({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        };
        TGeracaoBoleto g(s);
        QVERIFY(g.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(), false, false,
                              false));

        // The second clerk was told about title 1 and made the other two.
        QCOMPARE(outra, QStringList{QStringLiteral("aviso:Outra sessão está gerando o boleto dos títulos 000101; eles "
                                                   "ficaram fora desta geração.")});
        // The first run made title 1 and took the other two as stored.
        QVERIFY(erros.isEmpty());
        QVERIFY(avisos.isEmpty());
        QCOMPARE(porTitulo(QStringLiteral("(select count(*) from kaldo_fin.titulo_receber_boleto b"
                                          " where b.sequencial_titulo_receber = t.sequencial_titulo_receber)")),
                 (QStringList{"1", "1", "1"}));
        const QStringList numeros = porTitulo(QStringLiteral("t.numero_titulo_banco"));
        QCOMPARE(numeros, (QStringList{"101", "102", "103"}));
        // Each stored slip is the one its title's typed line names.
        const QStringList linhas = porTitulo(QStringLiteral("t.linha_digitavel_boleto"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!linhas[i].isEmpty());
            QCOMPARE(db->scalar(QStringLiteral("select count(distinct linha_digitavel_boleto) from kaldo_fin.titulo_receber"
                                               " where linha_digitavel_boleto = '%1'").arg(linhas[i])).toInt(), 1);
        }
        QCOMPARE(shell.abertos.size(), 1);
    }

    // A run that ends by a failure lets its title go: another session takes it.
    void testFalhaLiberaOTitulo()
    {
        db->exec(QStringLiteral(
            "create function falha_forcada() returns trigger language plpgsql as"
            " $$ begin raise exception 'falha forçada'; end $$;"
            "create trigger falha before update of linha_digitavel_boleto on kaldo_fin.titulo_receber"
            " for each row execute function falha_forcada();"));
        chave(10, {1});
        {
            TGeracaoBoleto g(saidaCom(erros, avisos));
            QVERIFY_THROWS_EXCEPTION(std::exception, g.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0,
                                                              QDate(2026, 12, 16), QString(), false, false, false));
        }
        QSqlDatabase outra = db->newConnection();
        QCOMPARE(db->scalar(QStringLiteral("select reservado from kaldo_fin.reserva_boleto_titulo(1, null, false)"), outra)
                     .toBool(),
                 true);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], kSegundaSessao) == 0) {
        const QStringList argumentos = app.arguments();
        return segundaSessao(argumentos.at(2), argumentos.at(3), argumentos.mid(4));
    }
    TestBoletoGeracaoConcorrente t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_boletoGeracaoConcorrente.moc"
