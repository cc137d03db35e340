/*
 * Builds the query text and the printed layout of the trade bills. The constructor loads the text
 * from SqlDuplicata into Q_Duplicata, ties the report to that query and calls montaVia twice on
 * the single detail band, once per copy. The column aliases of the query are the field names used
 * by the layout, so an alias can only be renamed in both places. The bills printed are those of
 * the notes listed under key 8, which must be in place when the caller opens the query.
 */
#include "boleto/core/U_BoletoDuplicata.h"


namespace {

// One branch of the union; %VALOR% is the bill's value, %RELACAO% how the
// title hangs on the note. CONCAT skips nulls as the suite's concatenation did.
const char *const kRamo =
    "SELECT /*PRG# 9070*/ E.RAZAO_SOCIAL AS EMPRESA,\n"
    "       CONCAT(E.ENDERECO, ' ', E.NUMERO) AS ENDERECO_EMPRESA,\n"
    "       E.BAIRRO AS BAIRRO_EMPRESA,\n"
    "       CONCAT(E.CIDADE, '-', E.UF, '             ', 'Fone ', E.FONE) AS CIDADE_FONE_EMPRESA,\n"
    "       CONCAT('Insc. CNPJ: ', E.CGC, '             ', 'Insc. Est.: ', E.INSCRICAO_ESTADUAL) AS CNPJ_INSC_EMPRESA,\n"
    "       N.NOTA_SAIDA AS NUMERO_FATURA, N.VALOR_TOTAL AS VALOR_FATURA,\n"
    "       T.NUMERO_TITULO AS NUMERO_DUPLICATA, %VALOR% AS VALOR_DUPLICATA,\n"
    "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.DESCONTO, T.DATA_DESCONTO,\n"
    "       C.RAZAO_SOCIAL AS SACADO, CONCAT(C.ENDERECO, ' ', C.NUMERO) AS ENDERECO, C.CIDADE, C.UF, C.CEP,\n"
    "       KALDO.FORMATA_CNPJ(C.CGC) AS CNPJ, C.INSCRICAO_ESTADUAL,\n"
    "       CONCAT('**', KALDO.EXTENSO(%VALOR%), '**') AS VALOR_EXTENSO,\n"
    "       N.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER,\n"
    "       E.LOGOTIPO,\n"
    "       CONCAT('Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à ',\n"
    "              E.RAZAO_SOCIAL, '., ou à sua ordem na praça e vencimento acima indicados.') AS MENSAGEM\n"
    "  FROM KALDO_FIN.TITULO_RECEBER T\n"
    "  JOIN KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN KALDO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  JOIN KALDO_MAT.NOTA_SAIDA N ON %RELACAO%\n"
    "  JOIN KALDO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  JOIN KALDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM KALDO.EMPRESAS_PERMITIDAS P)\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KALDO.CLAUSULA_IN WHERE CHAVE = 8)\n";

// The amount's expression replaces every %VALOR%, which stands both in the value column and inside
// the amount in words, so figure and words come from the same source. The template is read as
// UTF-8 because it holds accented Portuguese; the two arguments are read as Latin-1 and are plain
// ASCII.
QString ramo(const char *valor, const char *relacao)
{
    QString sql = QString::fromUtf8(kRamo);
    sql.replace(QStringLiteral("%VALOR%"), QLatin1String(valor));
    sql.replace(QStringLiteral("%RELACAO%"), QLatin1String(relacao));
    return sql;
}

// The bill's printed texts are the document's own, in Portuguese like its
// amount in words and acceptance text, whatever the interface's language.
QString impresso(const char *portugues)
{
    return QString::fromUtf8(portugues);
}

} // namespace

// One branch asks for a filled SEQUENCIAL_NOTA_SAIDA in the relation and the other for an empty
// one, so the same relation row cannot come through both, and UNION ALL needs no removal of
// duplicates. A title with several relation rows can still give several bills. The final ORDER BY
// sorts the whole union and therefore uses output names such as SACADO. Each branch ends in a line
// break, which keeps UNION ALL and ORDER BY apart from the text before them.
QString SqlDuplicata()
{
    return ramo("T.VALOR", "R.SEQUENCIAL_NOTA_SAIDA IS NOT NULL AND N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA")
           + QStringLiteral("UNION ALL\n")
           + ramo("N.VALOR_TOTAL",
                  "R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO IS NOT NULL"
                  " AND N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO")
           + QStringLiteral(" ORDER BY SACADO, NUMERO_FATURA, DATA_VENCIMENTO");
}

TDuplicata::TDuplicata()
{
    // Only the text is set here; nothing is read from the database until the caller opens the
    // query.
    Q_Duplicata.SQL.SetText(SqlDuplicata());

    TReport &r = ppRpDuplicata;
    r.Name = QStringLiteral("ppRpDuplicata");
    r.Units = TReportUnits::utMillimeters;
    r.Page.SetPaperName(QStringLiteral("A4"));
    // A4 is 297 mm high, so these margins leave 297 - 2 × 6.35 = 284.3 mm. The band of 278.871 mm
    // fits once but not twice, which gives one page per row.
    r.Page.MarginLeft = r.Page.MarginTop = r.Page.MarginRight = r.Page.MarginBottom = 6.35;
    r.DeviceType = QStringLiteral("Screen");
    r.DataPipeline = QStringLiteral("ppBDEPpDuplicata");
    // The pipeline is registered under the same name that DataPipeline carries; both come from one
    // property, so they cannot drift apart. The query passed is this object's own member.
    r.SetPipeline(r.DataPipeline, &Q_Duplicata);

    TReportBand &banda = r.AddBand(TBandKind::Detail, QStringLiteral("ppDetailBand1"));
    banda.Height = AlturaBanda;
    montaVia(banda, 1);
    montaVia(banda, 2);
}

// One copy of the bill; the second repeats the first lower down.
void TDuplicata::montaVia(TReportBand &banda, int via)
{
    // Copy 1 has an offset of 0 and copy 2 of 140.2. All tops below are written for copy 1: its
    // last label starts at 130.4 and ends at 134.4, above the second copy's frame at 141.7, and
    // its twin starts at 270.6 and ends at 274.6, still inside the band.
    const double dy = (via - 1) * DistanciaSegundaVia;
    const QString sufixo = QString::number(via);
    // Every element passes through here, so the offset is added in one place and must not be added
    // again by a caller. The copy number is appended to the name, giving "txtSacado1" and
    // "txtSacado2" in the same band.
    auto elemento = [&](TElementKind tipo, const char *nome, double left, double top, double width,
                        double height) -> TReportElement & {
        TReportElement &e = banda.Add(tipo, QLatin1String(nome) + sufixo);
        e.Left = left, e.Top = top + dy, e.Width = width, e.Height = height;
        return e;
    };
    // Returns the element so that the caller can go on setting font or format on it.
    auto rotulo = [&](const char *nome, const QString &texto, double left, double top, double width,
                      bool negrito = false) -> TReportElement & {
        TReportElement &e = elemento(TElementKind::Label, nome, left, top, width, 4);
        e.Text = texto;
        e.Font.Bold = negrito;
        return e;
    };
    // campo has to be an output name of SqlDuplicata, since the element finds its value by that
    // name.
    auto dado = [&](const char *nome, const char *campo, double left, double top, double width,
                    bool negrito = false) -> TReportElement & {
        TReportElement &e = elemento(TElementKind::DBText, nome, left, top, width, 4);
        e.DataField = QLatin1String(campo);
        e.Font.Bold = negrito;
        return e;
    };
    auto retangulo = [&](const char *nome, double left, double top, double width, double height) {
        elemento(TElementKind::Shape, nome, left, top, width, height).PenWidth = 0.3;
    };
    // A width of 0 draws a vertical rule and a height of 0 a horizontal one.
    auto linha = [&](const char *nome, double left, double top, double width, double height) {
        elemento(TElementKind::Line, nome, left, top, width, height).PenWidth = 0.2;
    };
    const double largura = banda.Width();

    // Header: logo, company, address, registrations, date of the bill.
    retangulo("shpCabecalho", 0, 1.5, largura, 30.5);
    TReportElement &logo = elemento(TElementKind::DBImage, "imgLogotipo", 2.1, 3.2, 55, 24);
    logo.DataField = QStringLiteral("LOGOTIPO");
    logo.Stretch = true;
    TReportElement &empresa = dado("txtEmpresa", "EMPRESA", 61.4, 3.4, 134, 6);
    empresa.Font.Size = 12, empresa.Font.Bold = true, empresa.Font.Italic = true;
    // The three lines share left edge, width and italics, and differ in name, column and top. The
    // tops have to be written as decimals: a braced list needs one tuple type, and a plain 10
    // would make an int tuple among double ones.
    for (const auto &[nome, campo, top] : {std::tuple{"txtEnderecoEmpresa", "ENDERECO_EMPRESA", 10.1},
                                           std::tuple{"txtCidadeFoneEmpresa", "CIDADE_FONE_EMPRESA", 15.1},
                                           std::tuple{"txtCnpjInscEmpresa", "CNPJ_INSC_EMPRESA", 19.6}})
        dado(nome, campo, 61.4, top, 134).Font.Italic = true;
    rotulo("lblDataEmissao", impresso("DATA DE EMISSÃO:"), 61.4, 27.0, 34, true);
    dado("txtDataEmissao", "DATA_EMISSAO", 96.3, 27.0, 30, true).DisplayFormat = QStringLiteral("dd/mm/yyyy");

    // Invoice, bill and due date box; the financial institution's box.
    retangulo("shpFatura", 0, 33.0, 134, 18.5);
    // The dividers at 45.5 and 91.0 split the 134 mm box into invoice, bill and due date, and
    // those at 22.8 and 68.5 halve the first two. The half dividers start under the title rule,
    // 39.0 + 12.5 = 51.5, which is the box's bottom edge, 33.0 + 18.5.
    linha("linFaturaDuplicata", 45.5, 33.0, 0, 18.5);
    linha("linDuplicataVencimento", 91.0, 33.0, 0, 18.5);
    linha("linTitulos", 0, 39.0, 134, 0);
    // Ends at 91.0 because the due date has no value and number columns under it.
    linha("linColunas", 0, 44.6, 91.0, 0);
    linha("linFaturaColunas", 22.8, 39.0, 0, 12.5);
    linha("linDuplicataColunas", 68.5, 39.0, 0, 12.5);
    // Starts 1 mm after the invoice box and takes the rest of the band's width, so it follows the
    // paper if that changes the width.
    retangulo("shpInstituicao", 135.0, 33.0, largura - 135.0, 18.5);
    rotulo("lblFatura", impresso("F A T U R A"), 14.3, 34.1, 30, true);
    rotulo("lblDuplicata", impresso("D U P L I C A T A"), 54.5, 34.1, 34, true);
    rotulo("lblVencimento", impresso("VENCIMENTO"), 98.7, 35.5, 30, true);
    rotulo("lblInstituicao", impresso("Para uso da Instituição Financeira"), 136.3, 34.1, 58);
    rotulo("lblValorFatura", impresso("Valor R$"), 1.6, 39.7, 20);
    rotulo("lblNumeroFatura", impresso("Número"), 24.3, 39.7, 20);
    rotulo("lblValorDuplicata", impresso("Valor R$"), 46.8, 39.7, 20);
    rotulo("lblOrdemDuplicata", impresso("N° Ordem"), 69.3, 39.7, 20);
    // The part after the semicolon formats negative amounts, with a minus sign and the same
    // grouping.
    const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");
    dado("txtValorFatura", "VALOR_FATURA", 1.6, 45.8, 20).DisplayFormat = mascaraValor;
    dado("txtNumeroFatura", "NUMERO_FATURA", 24.3, 45.8, 20);
    dado("txtValorDuplicata", "VALOR_DUPLICATA", 46.8, 45.8, 20).DisplayFormat = mascaraValor;
    dado("txtNumeroDuplicata", "NUMERO_DUPLICATA", 69.3, 45.8, 21);
    dado("txtDataVencimento", "DATA_VENCIMENTO", 92.1, 45.8, 40, true).DisplayFormat = QStringLiteral("dd/mm/yyyy");

    // Discount.
    rotulo("lblDesconto", impresso("Desconto de "), 1.9, 53.7, 21);
    dado("txtDesconto", "DESCONTO", 23.5, 53.7, 50).DisplayFormat = QStringLiteral("#,0.00");
    rotulo("lblAte", impresso("até"), 78.3, 53.7, 5);
    dado("txtDataDesconto", "DATA_DESCONTO", 83.6, 53.7, 30).DisplayFormat = QStringLiteral("dd/mm/yyyy");

    // Payer.
    retangulo("shpSacado", 0, 58.5, largura, 25.0);
    rotulo("lblSacado", impresso("Nome Sacado:"), 1.3, 59.8, 25);
    dado("txtSacado", "SACADO", 27.3, 59.8, 165, true);
    rotulo("lblEndereco", impresso("Endereço:"), 1.3, 64.6, 25);
    dado("txtEndereco", "ENDERECO", 27.3, 64.6, 165, true);
    rotulo("lblMunicipio", impresso("Município:"), 1.3, 69.3, 25);
    dado("txtCidade", "CIDADE", 27.3, 69.3, 80, true);
    rotulo("lblEstado", impresso("Estado:"), 110.0, 69.3, 13);
    dado("txtUF", "UF", 123.0, 69.3, 10, true);
    rotulo("lblCep", impresso("Cep:"), 140.0, 69.3, 9);
    dado("txtCep", "CEP", 149.0, 69.3, 30, true);
    rotulo("lblPraca", impresso("Praça Pagto.:"), 1.3, 74.1, 25);
    // The place of payment is the payer's city, so the CIDADE column is printed a second time; the
    // query has no separate column for it.
    dado("txtPraca", "CIDADE", 27.3, 74.1, 80, true);
    rotulo("lblCnpj", impresso("Insc. CNPJ N°:"), 1.3, 78.8, 25);
    dado("txtCnpj", "CNPJ", 27.3, 78.8, 80, true);
    rotulo("lblInscricao", impresso("Inscr. Est. N°:"), 110.0, 78.8, 24);
    dado("txtInscricao", "INSCRICAO_ESTADUAL", 135.0, 78.8, 55, true);

    // The amount in words.
    retangulo("shpExtenso", 0, 84.3, largura, 11.0);
    linha("linExtenso", 34.5, 84.3, 0, 11.0);
    rotulo("lblValorPor", impresso("VALOR POR"), 6.6, 85.2, 26, true);
    rotulo("lblExtenso", impresso("EXTENSO"), 6.6, 90.0, 26, true);
    // A memo is used since the words may need more than one line. It starts 2 mm after the divider
    // at 34.5, ends 1.5 mm before the right edge (36.5 + largura - 38.0), and its bottom at 94.7
    // stays inside the frame, which ends at 95.3.
    TReportElement &extenso = elemento(TElementKind::DBMemo, "txtValorExtenso", 36.5, 85.2, largura - 38.0, 9.5);
    extenso.DataField = QStringLiteral("VALOR_EXTENSO");

    // Acceptance and signatures.
    TReportElement &mensagem = elemento(TElementKind::DBMemo, "txtMensagem", 1.6, 97.1, largura - 3.0, 9.5);
    // The acceptance text comes complete from the query, with the company's name already in it.
    mensagem.DataField = QStringLiteral("MENSAGEM");
    rotulo("lblDataAceite", impresso("Em ______/_______/_______"), 4.0, 109.3, 60);
    rotulo("lblRotuloAceite", impresso("Data do Aceite"), 4.0, 113.5, 60);
    linha("linAssinaturaSacado", 110.1, 112.9, 80, 0);
    rotulo("lblAssinaturaSacado", impresso("Assinatura do Sacado"), 110.1, 113.5, 80);
    // The issuer of the bill is the same company as in the header, so EMPRESA is read again.
    dado("txtEmitente", "EMPRESA", 2.1, 118.8, 120, true);
    linha("linAssinaturaEmitente", 27.3, 129.3, 80, 0);
    rotulo("lblAssinaturaEmitente", impresso("Assinatura do emitente"), 27.3, 129.9, 80);
    // The only text that differs between the two copies.
    rotulo("lblVia", via == 1 ? impresso("1ª Via") : impresso("2ª Via"), 190.2, 130.4, 10, true);
}
