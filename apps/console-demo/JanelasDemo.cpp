/*
 * Lists the demo windows that can be opened by name and opens them modally. Boletos takes a
 * detour: its chooser, built by EscolhaBoletos, lists notes and passes the chosen ones to
 * AbreJanelaBoletos, which puts them under a clause key before the window is shown. The other two
 * windows open directly, without a choice of documents.
 */
#include "JanelasDemo.h"
#include "EscolhaDocumentos.h"

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/core/U_RotinasBD.h"
#include "printing/U_ImprimeDocumento.h"
#include "printing/U_LayoutNotaFiscal.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QToolButton>

namespace {

// The key of KALDO.CLAUSULA_IN under which the slip window reads its notes.
constexpr int kChaveBoletos = 9;

} // namespace

const QList<DescricaoJanela> &JanelasDemo()
{
    static const QList<DescricaoJanela> janelas = {
        {JanelaDemo::Boletos, QStringLiteral("boletos"), QStringLiteral("Impressão de boletos")},
        {JanelaDemo::Layouts, QStringLiteral("layouts"), QStringLiteral("Layout Nota Fiscal")},
        {JanelaDemo::Modelos, QStringLiteral("modelos"), QStringLiteral("Impressão de Documentos")},
    };
    return janelas;
}

std::optional<JanelaDemo> JanelaPorNome(const QString &nome)
{
    for (const DescricaoJanela &d : JanelasDemo()) {
        // Outer blanks and case are ignored, so " Boletos" is found; a partial name gives nullopt.
        if (d.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return d.janela;
    }
    return std::nullopt;
}

QString NomesJanelas()
{
    QStringList nomes;
    for (const DescricaoJanela &d : JanelasDemo())
        nomes << d.nome;
    return nomes.join(QStringLiteral(", "));
}

QString SqlNotasComBoletos()
{
    // Each row is a note with its titles that have a bank and no data_baixa; a note with no such
    // title disappears through the inner joins. Titles at banks 1, 1 and 2 show Títulos 3 and
    // Bancos '1, 2', as distinct applies to the banks alone.
    return QStringLiteral(
        "select ns.sequencial_nota_saida \"Nota\", ns.codigo_empresa \"Empresa\", ns.nota_saida \"Número\",\n"
        "       c.razao_social \"Cliente\", count(*) \"Títulos\",\n"
        "       string_agg(distinct t.codigo_banco::text, ', ') \"Bancos\"\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  join kaldo_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "  join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = ns.codigo_cliente\n"
        " where t.codigo_banco is not null and t.data_baixa is null\n"
        " group by ns.sequencial_nota_saida, ns.codigo_empresa, ns.nota_saida, c.razao_social\n"
        " order by ns.codigo_empresa, ns.nota_saida");
}

EscolhaDemo EscolhaBoletos()
{
    EscolhaDemo e;
    e.titulo = QStringLiteral("Impressão de boletos (demonstração)");
    e.explicacao = QStringLiteral("Escolha as notas (Ctrl e Shift marcam várias) e abra a janela de boletos, que "
                                  "imprime os boletos dos seus títulos.");
    e.sql = SqlNotasComBoletos();
    e.varios = true;
    e.botao = QStringLiteral("Abrir janela de boletos");
    e.abre = [](const QList<qlonglong> &notas) { AbreJanelaBoletos(notas); };
    return e;
}

void AbreJanelaBoletos(const QList<qlonglong> &notas)
{
    if (notas.isEmpty())
        return;
    // Emptied first, so that notes left from an earlier call do not join these.
    LimpaClausulaIn(kChaveBoletos);
    for (qlonglong nota : notas)
        InsereClausulaIn(kChaveBoletos, nota);
    TF_eDocImpressaoBoleto *janela = TForm::Create<TF_eDocImpressaoBoleto>();
    F_eDocImpressaoBoleto = janela;
    // Releases in its destructor, so the steps also run if ShowModal throws. The global is reset
    // before the window is freed, and only if it still points at this window; the key is cleared
    // last, when this window can no longer read it.
    struct Libera
    {
        TF_eDocImpressaoBoleto *janela;
        ~Libera()
        {
            if (F_eDocImpressaoBoleto == janela)
                F_eDocImpressaoBoleto = nullptr;
            janela->Free();
            // An exception leaving a destructor ends the program, so a failure to clear the key is
            // dropped; the next call clears it again before inserting.
            try {
                LimpaClausulaIn(kChaveBoletos);
            } catch (...) {
            }
        }
    } libera{janela};
    // The direct printing the window offers when it is shown.
    janela->ToolBar.SetButtonVisible(janela->B_ImpressaoLaser, true);
    janela->ShowModal();
}

void AbreJanelaDemo(JanelaDemo janela)
{
    switch (janela) {
    case JanelaDemo::Boletos: {
        TEscolhaDocumentosDemo escolha(EscolhaBoletos(), QSqlDatabase::database(QStringLiteral("host")));
        escolha.exec();
        return;
    }
    case JanelaDemo::Layouts: {
        TF_LayoutNotaFiscal *lista = TForm::Create<TF_LayoutNotaFiscal>();
        lista->ShowModal();
        lista->Free();
        return;
    }
    case JanelaDemo::Modelos: {
        TJanelaTemporaria<TF_ImprimeDocumento> modelos(&F_ImprimeDocumento);
        modelos->ShowModal();
        return;
    }
    }
}
