// "Documentos" over 20 and over 200 ticked invoices of the load-list tab,
// the slip window replaced by the recording one and every preview answered:
// one invoice in five is a card sale (its note gets trade bills, key 8), the
// others get slips (key 9); every invoice has a return voucher and a pending
// stub. Each key is filled by one bound-array insert, so the statements of
// the run are the same at both sizes. Reports time and statements; passes
// when the counts are equal and the keys held every note.
#include "BoletosNotasFixtura.h"

#include "framework/U_Preview.h"
#include "platform/ReportViewer.h"
#include "platform/core/StatementCount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace BoletosNotas;

namespace {

struct Medida
{
    qint64 ms = 0, comandos = 0;
    int notas = 0, selecionadas = 0;
    int chave7 = 0, chave8 = 0, chave9 = 0, chave14 = 0;
    QStringList previews;
    bool concluiu = false;
    QString falha;
};

int contagem(const QString &valores)
{
    return valores.isEmpty() ? 0 : int(valores.count(QLatin1Char(','))) + 1;
}

// Invoices 1001.. of load list 900, every fifth of card species.
void notas(Fixtura &f, int quantos)
{
    for (int i = 0; i < quantos; ++i)
        f.nota(1001 + i, QStringLiteral("A"), i % 5 == 4 ? 20 : 10);
    f.db->exec(QStringLiteral(
        "delete from kaldo.config_kaldo;"
        "insert into kaldo.config_kaldo (imprime_duplicata) values ('PADRAO');"
        "insert into kaldo_ven.parametros (codigo_empresa, imprime_canhoto_pendente_fat, canhoto_pendente_dias)"
        "  values (1, 1, 5) on conflict (codigo_empresa) do update set imprime_canhoto_pendente_fat = 1,"
        "  canhoto_pendente_dias = 5;"
        "update kaldo_nfe.nota_fiscal set data_saida = current_date - 10;"
        "insert into kaldo_mat.nota_entrada (id_nota_entrada, nota_entrada, serie, id_nota_fiscal)"
        "  values (3001, 401, '1', null);"
        "insert into kaldo_ven.boletim_ocorrencia (id_boletim_ocorrencia, id_nota_fiscal, opcao_devolucao,"
        "  id_nota_entrada, voucher_utilizado)"
        " select id_nota_fiscal, id_nota_fiscal, 'C', 3001, 0 from kaldo_nfe.nota_fiscal"));
    EntregarSelecao(14, {QVariant(900)});
}

// The load-list tab's list with every row ticked, as the grid hands it over.
void listaMarcada(TF_eDoc &c)
{
    c.Q_Romaneio.Close();
    c.Q_Romaneio.CachedUpdates = true;
    c.Q_Romaneio.SQL.SetText(QStringLiteral(
        "select 1 sel, n.id_nota_fiscal, n.situacao, n.codigo_empresa, ns.sequencial_romaneio, ns.sequencial_pedido,"
        " ns.sequencial_nota_saida, 'Não' reentrega"
        " from kaldo_mat.nota_saida ns join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = ns.id_nota_fiscal"
        " where ns.sequencial_romaneio in (select k.numero from kaldo.clausula_in k where k.chave = 14)"
        " order by n.numero_documento"));
    c.Q_Romaneio.Open();
}

Medida documentos(int quantos)
{
    Fixtura f;
    notas(f, quantos);
    TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
    listaMarcada(c);
    Medida m;
    // Trade bills, voucher, pending stubs.
    for (int i = 0; i < 3; ++i)
        f.dialogs.answerModal([&m](QWidget &janela) {
            auto &p = static_cast<TF_Preview &>(janela);
            m.previews << (p.ppViewer1->Report() ? p.ppViewer1->Report()->Name : QString());
            return int(mrOk);
        });
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer t;
    t.start();
    try {
        c.btnDocumentosClick();
        m.concluiu = true;
    } catch (const std::exception &e) {
        m.falha = QString::fromUtf8(e.what());
    }
    m.ms = t.elapsed();
    m.comandos = StatementCount::Executed() - antes;
    m.notas = quantos;
    m.selecionadas = contagem(chave(1));
    m.chave7 = contagem(f.janela.chaves.value(QStringLiteral("7")));
    m.chave8 = contagem(f.janela.chaves.value(QStringLiteral("8")));
    m.chave9 = contagem(f.janela.chaves.value(QStringLiteral("9")));
    m.chave14 = contagem(f.janela.chaves.value(QStringLiteral("14")));
    if (f.dialogs.pendingPlans() != 0)
        m.concluiu = false;
    return m;
}

bool esperada(const Medida &m)
{
    const int duplicatas = m.notas / 5;
    return m.concluiu && m.selecionadas == m.notas && m.chave7 == m.notas && m.chave8 == duplicatas
           && m.chave9 == m.notas - duplicatas && m.chave14 == 1
           && m.previews == QStringList{QStringLiteral("ppRpDuplicata"), QStringLiteral("ppVoucher"),
                                        QStringLiteral("ppRelatorio")};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Medida pequena = documentos(20);
    const Medida grande = documentos(200);
    for (const Medida *m : {&pequena, &grande}) {
        std::printf("%3d invoices: %lld ms, %lld statements; keys 1=%d 7=%d 8=%d 9=%d 14=%d; previews %s%s%s\n",
                    m->notas, qlonglong(m->ms), qlonglong(m->comandos), m->selecionadas, m->chave7, m->chave8,
                    m->chave9, m->chave14, qPrintable(m->previews.join(QLatin1Char(','))),
                    m->falha.isEmpty() ? "" : "; failed: ", qPrintable(m->falha));
        if (!esperada(*m))
            std::printf("%3d invoices: the keys or previews are not the expected ones\n", m->notas);
    }
    const bool iguais = pequena.comandos == grande.comandos;
    std::printf("same statements at both sizes: %s\n", iguais ? "yes" : "no");
    return iguais && esperada(pequena) && esperada(grande) ? 0 : 1;
}
