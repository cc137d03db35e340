/*
 * Builds a printable report of field differences from one joined SQL query, laid out entirely in
 * code. The constructor stores the SQL, links the query to the report and creates the header,
 * detail and footer bands, keeping pointers to the few elements that change later. Before each
 * output Prepara must run: it reopens the query and fills in the title and the user. The logo is
 * loaded later, from the report's BeforePrint callback, and a flag shared with Prepara limits that
 * to one load per preparation.
 */
#include "boleto/core/U_RelDivergenciaHomologacao.h"

#include "framework/core/U_RotinasBD.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_Rel_DivergenciaHomologacao)
};

// The left joins keep a difference in the report even when its title, account or bank row is gone.
// CONCAT takes a null as empty text, so a bank code 1 without a bank row prints as "1 - ". LPAD
// gives company 3 as "(03)" before its name.
const char *const kSqlDivergencia =
    "SELECT D.SEQUENCIAL_CONTA_CORRENTE,\n"
    "       CONCAT(EC.ID_ESPECIE_COBRANCA, ' - ', EC.DESCRICAO) AS ESPECIE_COBRANCA_DESCRICAO,\n"
    "       D.SEQUENCIAL_TITULO_RECEBER,\n"
    "       CONCAT('(', LPAD(CAST(T.CODIGO_EMPRESA AS TEXT), 2, '0'), ')', E.RAZAO_SOCIAL) AS RAZAO_SOCIAL,\n"
    "       CONCAT(T.CODIGO_BANCO, ' - ', B.NOME) AS BANCO_DESCRICAO,\n"
    "       CONCAT(AG.CODIGO_AGENCIA, ' - ', AG.NOME) AS AGENCIA_DESCRICAO,\n"
    "       CONCAT(CC.NUMERO_CONTA, '-', CC.DIGITO, ' - ', CC.NOME) AS CONTA_DESCRICAO,\n"
    "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO\n"
    "  FROM KALDO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D\n"
    "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KALDO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN KALDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "  LEFT JOIN KALDO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN KALDO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "  LEFT JOIN KALDO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    " ORDER BY D.CAMPO_ALTERADO";

} // namespace

TRelatorioDivergenciaHomologacao::TRelatorioDivergenciaHomologacao()
{
    Q_Divergencia.SQL.SetText(QString::fromLatin1(kSqlDivergencia));

    TReport &r = ppRelatorio;
    r.Name = QStringLiteral("ppRelatorio");
    r.Units = TReportUnits::utMillimeters;
    r.Page.SetPaperName(QStringLiteral("Letter"));
    r.Page.MarginLeft = r.Page.MarginTop = r.Page.MarginRight = r.Page.MarginBottom = 6.35;
    r.DataPipeline = QStringLiteral("ppDBPipeline1");
    // The report refers to the query by address. Q_Divergencia is declared before ppRelatorio, so
    // it is destroyed after it; keep that order.
    r.SetPipeline(r.DataPipeline, &Q_Divergencia);
    // Read only after the paper and margins are set, because the widths and right-hand positions
    // below are derived from it.
    const double largura = r.PrintableWidth();

    // Returns a reference to the element inside its band. Some of these addresses are kept in
    // members while more elements are added, so the band must not relocate its elements.
    auto elemento = [](TReportBand &banda, TElementKind tipo, const QString &nome, double left, double top,
                    double width, double height) -> TReportElement & {
        TReportElement &e = banda.Add(tipo, nome);
        e.Left = left, e.Top = top, e.Width = width, e.Height = height;
        return e;
    };

    TReportBand &cabecalho = r.AddBand(TBandKind::PageHeader, QStringLiteral("ppHeaderBand1"));
    cabecalho.Height = 52;
    ppImagemLogotipo = &elemento(cabecalho, TElementKind::Image, QStringLiteral("ppImagemLogotipo"), 0, 0, 45, 18);
    ppImagemLogotipo->Stretch = true;
    // The text stays unset here; Prepara fills it in.
    ppLabelTitulo = &elemento(cabecalho, TElementKind::Label, QStringLiteral("ppLabelTitulo"), 50, 4, largura - 50, 8);
    ppLabelTitulo->Font.Size = 14, ppLabelTitulo->Font.Bold = true;
    double top = 21;
    // The macro only marks the labels for translation; Textos::tr looks them up in the loop. Its
    // context must equal the one declared in Textos, or the untranslated text is shown.
    const std::pair<const char *, const char *> cabecalhos[] = {
        {QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Empresa:"), "RAZAO_SOCIAL"},
        {QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Banco:"), "BANCO_DESCRICAO"},
        {QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Agência:"), "AGENCIA_DESCRICAO"},
        {QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Conta Corrente:"), "CONTA_DESCRICAO"},
        {QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Espécie Cobrança:"), "ESPECIE_COBRANCA_DESCRICAO"}};
    for (const auto &[rotulo, campo] : cabecalhos) {
        const QString nome = QString::fromLatin1(campo);
        TReportElement &l = elemento(cabecalho, TElementKind::Label, QStringLiteral("ppLabel") + nome, 0, top, 32, 4.5);
        l.Text = Textos::tr(rotulo), l.Font.Bold = true;
        elemento(cabecalho, TElementKind::DBText, QStringLiteral("ppDBText") + nome, 33, top, largura - 33, 4.5).DataField =
            nome;
        // Five rows start at 21, 26, 31, 36 and 41 mm; the last ends at 45.5, just above the line
        // at 46. A sixth row would run into the column titles at 47.
        top += 5;
    }
    elemento(cabecalho, TElementKind::Line, QStringLiteral("ppLineCabecalho"), 0, 46, largura, 0);
    // The field name takes the first 70 mm and the two values halve the rest, with 2 mm gaps. For
    // a printable width of 200, the columns start at 0, 70 and 135 and are 68, 63 and 65 wide.
    const double colunas[] = {0, 70, 70 + (largura - 70) / 2};
    const double larguras[] = {68, (largura - 70) / 2 - 2, (largura - 70) / 2};
    const char *titulos[] = {QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Campo Alterado"),
                             QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Valor Antigo"),
                             QT_TRANSLATE_NOOP("TF_Rel_DivergenciaHomologacao", "Valor Novo")};
    for (int i = 0; i < 3; ++i) {
        TReportElement &t = elemento(cabecalho, TElementKind::Label, QStringLiteral("ppLabelColuna%1").arg(i + 1),
                                  colunas[i], 47, larguras[i], 4.5);
        t.Text = Textos::tr(titulos[i]), t.Font.Bold = true;
    }

    TReportBand &detalhe = r.AddBand(TBandKind::Detail, QStringLiteral("ppDetailBand1"));
    detalhe.Height = 5;
    elemento(detalhe, TElementKind::DBText, QStringLiteral("ppDBTextCampoAlterado"), colunas[0], 0.5, larguras[0], 4.5)
        .DataField = QStringLiteral("CAMPO_ALTERADO");
    // The number is the index into colunas and larguras, which keeps each value under its header
    // title.
    for (const auto &[i, campo] : {std::pair{1, "VALOR_ANTIGO"}, std::pair{2, "VALOR_NOVO"}}) {
        TReportElement &m = elemento(detalhe, TElementKind::DBMemo, QStringLiteral("ppDBMemo") + QLatin1String(campo),
                                  colunas[i], 0.5, larguras[i], 4.5);
        m.DataField = QLatin1String(campo);
        m.Stretch = true;
    }

    TReportBand &rodape = r.AddBand(TBandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    rodape.Height = 8;
    elemento(rodape, TElementKind::Line, QStringLiteral("ppLineRodape"), 0, 0.5, largura, 0);
    elemento(rodape, TElementKind::Label, QStringLiteral("ppLabelRotuloUsuario"), 0, 2, 16, 4.5).Text = Textos::tr("Usuário:");
    ppLabelUsuario = &elemento(rodape, TElementKind::Label, QStringLiteral("ppLabelUsuario"), 16, 2, 60, 4.5);
    elemento(rodape, TElementKind::Label, QStringLiteral("ppLabelEmissao"), 85, 2, 17, 4.5).Text = Textos::tr("Emissão:");
    elemento(rodape, TElementKind::SystemVariable, QStringLiteral("ppSystemVariableEmissao"), 102, 2, 45, 4.5).Variable =
        TSystemVariable::PrintDateTime;
    // Starts 45 mm before the right margin and is 45 wide, so the right-aligned text ends at the
    // margin.
    TReportElement &pagina =
        elemento(rodape, TElementKind::SystemVariable, QStringLiteral("ppSystemVariablePagina"), largura - 45, 2, 45, 4.5);
    pagina.Variable = TSystemVariable::PageOfCount;
    pagina.Alignment = TReportAlignment::taRightJustify;

    // The callback holds this object's address, one reason the class cannot be copied.
    r.BeforePrint = [this](TReport &) { CarregaLogotipo(); };
}

void TRelatorioDivergenciaHomologacao::Prepara()
{
    // Closing first makes a repeated call read the differences again instead of keeping the
    // earlier result.
    Q_Divergencia.Close();
    Q_Divergencia.Open();
    ppLabelUsuario->Text = UsuarioBanco();
    ppLabelTitulo->Text = Textos::tr("Divergências Homologação Boleto");
    ppRelatorio.DeviceType = QStringLiteral("Screen");
    // Makes the next print fetch the logo again.
    m_logotipoCarregado = false;
}

void TRelatorioDivergenciaHomologacao::CarregaLogotipo()
{
    // Visibility is tested before the flag is set, so an image hidden now can still load its logo
    // on a later print.
    if (!ppImagemLogotipo->Visible || m_logotipoCarregado)
        return;
    // Set before the logo is read, so a missing logo is not looked for again until the next
    // Prepara.
    m_logotipoCarregado = true;
    ppImagemLogotipo->Picture.clear();
    const QImage logo = LogotipoEmpresa();
    if (logo.isNull())
        return;
    // The buffer writes straight into Picture, which therefore holds the logo as PNG bytes.
    QBuffer buffer(&ppImagemLogotipo->Picture);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
}
