/*
 * Builds the printed slip in code: four report bands with frames, captions and empty value labels,
 * placed in screen pixels. TBoleto's constructor runs TLeiauteBoleto once, which creates the
 * bands, fills them section by section and records each named element in the form's index. Filling
 * the slip then means fetching controls by name, so the names, made of a base and a section
 * suffix, are the contract between the layout and the code that writes values. The model chosen at
 * construction changes some boxes, logos and names, so not every control exists in every form.
 */
#include "cobranca/core/cobBoleto.h"
#include "cobranca/core/cobLogotipos.h"

#include "platform/core/Exceptions.h"

using namespace cob;

namespace {

// There are 96 pixels to the inch and 25.4 mm to the inch, so 38 pixels become about 10.05 mm and
// 19 about 5.03 mm.
constexpr double mmDePixels(double px) { return px * 25.4 / 96.0; }

// Columns of the full sections: the boxes on the left, the values' column on
// the right (due date, agency, nosso número, amounts).
constexpr double larguraSecao = 718;
// Boxes on the left have to end here: the widths of each left row add up to 530, and the values'
// column takes the remaining 188.
constexpr double colunaDireita = 530;
constexpr double larguraDireita = larguraSecao - colunaDireita;

// Rows of a full section, from the top of its place-of-payment row.
struct TLinhasSecao
{
    // Tops of the rows in pixels, measured from the top of the band and not from the section's
    // first row.
    double local, cedente, documento, uso, instrucoes, sacado, avalista;

    // Each row starts where the one before ends, so the steps are the box heights secaoCompleta
    // draws (24, 26, 24, 24, 110, 54) and must change together with them. From 34 the rows fall at
    // 34, 58, 84, 108, 132 and 242, and the guarantor line at 296.
    static TLinhasSecao Apartir(double topo)
    {
        TLinhasSecao l{};
        l.local = topo;
        l.cedente = topo + 24;
        l.documento = l.cedente + 26;
        l.uso = l.documento + 24;
        l.instrucoes = l.uso + 24;
        l.sacado = l.instrucoes + 110;
        l.avalista = l.sacado + 54;
        return l;
    }
};

// Where a section puts the beneficiary's name and caption, with and without
// the address line (the filling moves them).
struct TPosicaoCedente
{
    // Both are tops within the band, so they do not follow the rows by themselves: moving a
    // section's topoLinhas means moving these too.
    double nome, legenda;
};

struct TSecaoCompleta
{
    QString sufixo;        // of the control names
    QString sufixoLogo;    // of the logo images
    // Also serves as the height of the bank header, which fills the space above this row.
    double topoLinhas;     // the place-of-payment row
    TPosicaoCedente comEndereco;
    bool comAvalista;
};

} // namespace

// Builds the four sections of a form; the model decides the few boxes the
// variants add and which logos the header holds.
class TLeiauteBoleto
{
public:
    // Keeps a reference to the form, so the builder must not outlive it; the constructor of
    // TBoleto uses it as a temporary.
    TLeiauteBoleto(TBoleto &form, TCobModeloBoleto modelo) : f(form), modelo(modelo) {}

    // The order matters: the bands must exist before anything is placed on them, and the full
    // sections must come before cabecalhoFicha, which renames a control that secaoCompleta
    // created.
    void Montar()
    {
        TReport &r = f.Relatorio;
        r.Name = QStringLiteral("Boleto");
        r.Units = TReportUnits::utScreenPixels;
        r.Page.SetPaperName(QStringLiteral("A4"));
        r.Page.Orientation = TReportOrientation::poPortrait;
        // The page margins are given in millimetres although the elements are placed in pixels. A4
        // is 210 mm wide, about 794 pixels; less 38 on each side, about 718 remain, the width of a
        // full section.
        r.Page.MarginLeft = mmDePixels(38);
        r.Page.MarginRight = mmDePixels(38);
        r.Page.MarginTop = mmDePixels(19);
        r.Page.MarginBottom = mmDePixels(19);
        r.ShowPrintDialog = false;

        // The form keeps the addresses of the bands, so these must stay put as more bands are
        // added. The heights are set by hand and have to cover the lowest element of each band:
        // the delivery receipt ends at 182 of 187, the bar code at 365 of 378.
        f.m_entrega = &r.AddBand(TBandKind::Title, QStringLiteral("QRBandComprovanteEntrega"));
        f.m_entrega->Height = 187;
        f.m_recibo = &r.AddBand(TBandKind::Detail, QStringLiteral("QRSubDetail1"));
        f.m_recibo->Height = 367;
        f.m_ficha = &r.AddBand(TBandKind::Detail, QStringLiteral("QRFichaRegistro"));
        f.m_ficha->Height = 339;
        f.m_compensacao = &r.AddBand(TBandKind::Summary, QStringLiteral("bandDetalhe"));
        f.m_compensacao->Height = 378;

        comprovanteEntrega(*f.m_entrega);
        // The two numbers in braces are the tops of the beneficiary's name and caption. With rows
        // from 34 the beneficiary box starts at 58, so the name at 61 sits three pixels inside it.
        secaoCompleta(*f.m_recibo, {SufixoRecibo, SufixoRecibo, 34, {61, 63}, true});
        secaoCompleta(*f.m_ficha, {SufixoFicha, SufixoFicha, 33, {59, 61}, false});
        secaoCompleta(*f.m_compensacao, {SufixoCompensacao, SufixoCompensacao, 36, {63, 65}, true});
        cabecalhoRecibo(*f.m_recibo);
        cabecalhoFicha(*f.m_ficha);
        cabecalhoCompensacao(*f.m_compensacao);
        extrasVariante();
    }

private:
    // ---- elements ---------------------------------------------------------

    TReportElement &elemento(TReportBand &band, TElementKind kind, const QString &nome, double left, double top,
                             double width, double height)
    {
        // Every element of the slip is created here, which gives it the common font and a place in
        // the index. The index stores the element's address, so the band must not move its
        // elements when it grows.
        TReportElement &e = band.Add(kind, nome);
        e.Left = left;
        e.Top = top;
        e.Width = width;
        e.Height = height;
        // One text for every element's family: shared, not made per element.
        static const QString familia = QString::fromUtf16(FonteBoleto);
        e.Font.Family = familia;
        // The default size; texto and the instructions memo replace it with their own.
        e.Font.Size = PontosDePixels(13);
        // Frames, lines and fixed captions pass an empty name and cannot be fetched later. A name
        // used twice would leave just the last element reachable, so names must be unique across
        // all four bands.
        if (!nome.isEmpty())
            f.m_controles.insert(nome, &e);
        return e;
    }

    TReportElement &texto(TReportBand &band, const QString &nome, double left, double top, double width, double pixels,
                          const QString &conteudo = {}, bool negrito = false,
                          TReportAlignment alinhamento = TReportAlignment::taLeftJustify)
    {
        // The label is three pixels taller than its type, so 13-pixel text takes 16; keep this in
        // mind when stacking lines.
        TReportElement &e = elemento(band, TElementKind::Label, nome, left, top, width, pixels + 3);
        e.Font.Size = PontosDePixels(pixels);
        e.Font.Bold = negrito;
        e.Alignment = alinhamento;
        e.Text = conteudo;
        return e;
    }

    void quadro(TReportBand &band, double left, double top, double width, double height)
    {
        TReportElement &e = elemento(band, TElementKind::Shape, {}, left, top, width, height);
        e.PenWidth = 1;
    }

    void linhaVertical(TReportBand &band, double left, double top, double height)
    {
        // Zero width makes the line vertical, running from top to top + height.
        TReportElement &e = elemento(band, TElementKind::Line, {}, left, top, 0, height);
        e.PenWidth = 1;
    }

    // A box with its caption (8-pixel type) and its value control.
    TReportElement &caixa(TReportBand &band, const QString &legenda, const QString &nomeLegenda, const QString &nomeValor,
                          double left, double top, double width, double height, double pixelsValor = 13,
                          bool negrito = false, TReportAlignment alinhamento = TReportAlignment::taLeftJustify)
    {
        // The frame goes in first and the texts over it, inset two pixels on each side: a box 100
        // wide holds texts 96 wide. The value starts nine pixels below the caption, whatever the
        // height of the box.
        quadro(band, left, top, width, height);
        texto(band, nomeLegenda, left + 2, top + 1, width - 4, 8, legenda);
        return texto(band, nomeValor, left + 2, top + 10, width - 4, pixelsValor, {}, negrito,
                     alinhamento);
    }

    TReportElement &caixaDireita(TReportBand &band, const QString &legenda, const QString &nomeLegenda,
                                 const QString &nomeValor, double top, double height, double pixelsValor = 13,
                                 bool negrito = false)
    {
        // Fixes the left edge and the width, so the values line up at the right, two pixels short
        // of the section's edge at 718.
        return caixa(band, legenda, nomeLegenda, nomeValor, colunaDireita, top, larguraDireita, height, pixelsValor,
                     negrito, TReportAlignment::taRightJustify);
    }

    // ---- bank header ------------------------------------------------------

    QString nomeLogoPadrao(const QString &sufixoLogo) const
    {
        // The names are not uniform, and the code that shows a logo has to use exactly these. In
        // the Banestes021 form the delivery receipt has a name of its own and an empty suffix
        // turns into 1; outside the two special models the compensation section ends in 03 instead
        // of its plain suffix.
        switch (modelo) {
        case TCobModeloBoleto::Banestes021:
            return sufixoLogo == SufixoEntrega ? QStringLiteral("imgNomeBancoEntregaBanestes")
                                               : u"imgNomeBancoBanestes" + (sufixoLogo.isEmpty() ? QStringLiteral("1") : sufixoLogo);
        case TCobModeloBoleto::Caixa104: return u"imgNomeBanco" + sufixoLogo;
        default: return sufixoLogo == SufixoCompensacao ? QStringLiteral("imgNomeBanco03") : u"imgNomeBanco" + sufixoLogo;
        }
    }

    // The logo the form shows when the filling asks for its default logo.
    QString textoLogoPadrao() const
    {
        switch (modelo) {
        case TCobModeloBoleto::Caixa104: return QStringLiteral("CAIXA");
        case TCobModeloBoleto::Banestes021: return QStringLiteral("BANESTES");
        default: return QStringLiteral("HSBC");
        }
    }

    void cabecalhoBanco(TReportBand &band, const QString &sufixo, const QString &sufixoLogo, double altura)
    {
        // Centres the logo vertically in the header, whose height equals the top of the section's
        // first row.
        const double topoLogo = (altura - AlturaLogotipo) / 2;
        // The Banestes021 form has no bank name label, so asking Controle for it there throws.
        if (modelo != TCobModeloBoleto::Banestes021)
            texto(band, u"txtNomeBanco" + sufixoLogo, 0, topoLogo + 7, LarguraLogotipo, 13, {}, false,
                  TReportAlignment::taCenter);
        // Logos after the name, so a logo shown covers it.
        QStringList logos{nomeLogoPadrao(sufixoLogo)};
        // Only the standard form carries the logos of all the banks; the other models hold just
        // their own default. Table entries without an image are skipped, as they would yield a
        // name with no bank in it.
        if (modelo == TCobModeloBoleto::Padrao)
            for (const TLogoBanco &logo : LogosBancos())
                if (!logo.imagem.isEmpty())
                    logos << u"img" + logo.imagem.toString() + sufixoLogo;
        // The logos lie on top of one another in the same rectangle, so they start hidden and the
        // filling has to show at most one.
        for (const QString &nome : logos) {
            TReportElement &img = elemento(band, TElementKind::Image, nome, 0, topoLogo, LarguraLogotipo, AlturaLogotipo);
            img.Stretch = true;
            img.Visible = false;
        }
        // The default logo's name stays first in the list, followed by those of the banks;
        // ImagensLogotipo hands the list out by section suffix.
        f.m_logos.insert(sufixoLogo, logos);
        // Set again for each section, with the same result, because it depends on the model alone.
        f.m_textoLogoPadrao = textoLogoPadrao();
        // The two lines enclose the bank code: the label covers 5 to 75 pixels past the logo, the
        // lines stand at 3 and 77, and the titles of the sections start at 80. Both lines run down
        // to the first row.
        linhaVertical(band, LarguraLogotipo + 3, 4, altura - 4);
        texto(band, u"txtCodigoBanco" + sufixo, LarguraLogotipo + 5, altura - 30, 70, 24, {}, true,
              TReportAlignment::taCenter);
        linhaVertical(band, LarguraLogotipo + 77, 4, altura - 4);
    }

    // ---- sections ---------------------------------------------------------

    void secaoCompleta(TReportBand &b, const TSecaoCompleta &secao)
    {
        // Draws the layout shared by the receipt, the registration sheet and the compensation
        // slip. The suffix added to each name keeps the three copies apart in the index, while
        // titles, bar code and other differences are left to the header methods.
        const QString &s = secao.sufixo;
        const TLinhasSecao l = TLinhasSecao::Apartir(secao.topoLinhas);
        cabecalhoBanco(b, s, secao.sufixoLogo, secao.topoLinhas);

        // Place of payment | due date.
        caixa(b, QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"),
              u"lblLocalPagamento" + s, u"txtLocalPagamento" + s, 0, l.local, colunaDireita, 24);
        caixaDireita(b, QStringLiteral("Vencimento"), u"lblDataVencimento" + s, u"txtDataVencimento" + s, l.local, 24,
                     12, true);

        // Beneficiary: caption and name on one line, the address under them.
        quadro(b, 0, l.cedente, colunaDireita, 26);
        texto(b, u"lblNomeCedente" + s, 2, secao.comEndereco.legenda, 44, 8, QStringLiteral("Beneficiário"));
        texto(b, u"txtNomeCedente" + s, 48, secao.comEndereco.nome, colunaDireita - 50, 13);
        // The address hangs 14 pixels under the name, so moving the name moves it along.
        texto(b, u"txtEnderecoCedente" + s, 48, secao.comEndereco.nome + 14, colunaDireita - 50, 7);
        caixaDireita(b, QStringLiteral("Agência/Código Beneficiário"), u"lblAgenciaCodigoCedente" + s,
                     u"txtAgenciaCodigoCedente" + s, l.cedente, 26);

        // Document row.
        caixa(b, QStringLiteral("Data do Documento"), u"lblDataDocumento" + s, u"txtDataDocumento" + s, 0, l.documento, 100, 24);
        // The widths of this row are 100, 130, 80, 50 and the rest up to the values' column, 170,
        // which add up to 530.
        caixa(b, QStringLiteral("Número do Documento"), u"lblNumeroDocumento" + s, u"txtNumeroDocumento" + s, 100,
              l.documento, 130, 24);
        caixa(b, QStringLiteral("Espécie Doc."), u"lblEspecieDocumento" + s, u"txtEspecieDocumento" + s, 230, l.documento, 80, 24);
        caixa(b, QStringLiteral("Aceite"), u"lblAceite" + s, u"txtAceite" + s, 310, l.documento, 50, 24);
        caixa(b, QStringLiteral("Data do Processamento"), u"lblDataProcessamento" + s, u"txtDataProcessamento" + s, 360,
              l.documento, colunaDireita - 360, 24);
        caixaDireita(b, QStringLiteral("Nosso Número"), u"lblNossoNumero" + s, u"txtNossoNumero" + s, l.documento, 24);

        // Bank's-use row; the unregistered form fits its instalment box in it.
        const bool parcela = modelo == TCobModeloBoleto::SemRegistro;
        // Both versions of the row must fill 530 pixels. Normally the widths are 80, 50, 70, 60,
        // 140 and 130; with the instalment box they are 80, 50, 70, 60, 70, 100 and 100, the extra
        // box taking 70 from the quantity and 30 from the value.
        caixa(b, QStringLiteral("Uso do Banco"), u"lblUsoBanco" + s, u"txtUsoBanco" + s, 0, l.uso, 80, 24);
        caixa(b, QStringLiteral("CIP"), u"lblCIP" + s, u"txtCIP" + s, 80, l.uso, 50, 24);
        caixa(b, QStringLiteral("Carteira"), u"lblCarteira" + s, u"txtCarteira" + s, 130, l.uso, 70, 24);
        caixa(b, QStringLiteral("Espécie"), u"lblEspecieMoeda" + s, u"txtEspecieMoeda" + s, 200, l.uso, 60, 24);
        caixa(b, QStringLiteral("Quantidade"), u"lblQuantidadeMoeda" + s, u"txtQuantidadeMoeda" + s, 260, l.uso,
              parcela ? 70 : 140, 24);
        if (parcela)
            caixa(b, QStringLiteral("Parcela"), u"lblParcela" + s, u"txtParcela" + s, 330, l.uso, 100, 24, 12, true);
        caixa(b, QStringLiteral("Valor"), u"lblValorMoeda" + s, u"txtValorMoeda" + s, parcela ? 430 : 400, l.uso,
              parcela ? 100 : 130, 24);
        caixaDireita(b, QStringLiteral("(=) Valor do Documento"), u"lblValorDocumento" + s, u"txtValorDocumento" + s, l.uso,
                     24, 12, true);

        // Instructions | the amounts' column.
        quadro(b, 0, l.instrucoes, colunaDireita, 110);
        texto(b, u"lblInstrucoes" + s, 2, l.instrucoes + 1, colunaDireita - 4, 8, legendaInstrucoes(s));
        // Starts below the caption and ends at 108 of the frame's 110 pixels, so the text stays
        // inside.
        TReportElement &memo = elemento(b, TElementKind::Memo, u"txtInstrucoes" + s, 4, l.instrucoes + 11,
                                        colunaDireita - 8, 97);
        memo.Font.Size = PontosDePixels(9);
        // Five boxes of 22 pixels fill exactly the 110 of the instructions frame beside them;
        // changing one height means changing the other.
        const double amount = 22;
        caixaDireita(b, QStringLiteral("(-) Desconto/Abatimento"), u"lblValorDescontoAbatimento" + s,
                     u"txtValorDescontoAbatimento" + s, l.instrucoes, amount);
        // The value's name does not follow its caption: other deductions go to the discount name
        // with a B, and other additions below to the late-charge name with a B.
        caixaDireita(b, QStringLiteral("(-) Outras Deduções"), u"lblOutrasDeducoes" + s, u"txtValorDescontoAbatimentoB" + s,
                     l.instrucoes + amount, amount);
        caixaDireita(b, QStringLiteral("(+) Mora/Multa"), u"lblValorMoraMulta" + s, u"txtValorMoraMulta" + s,
                     l.instrucoes + 2 * amount, amount);
        caixaDireita(b, QStringLiteral("(+) Outros Acréscimos"), u"lblOutrosAcrescimos" + s, u"txtValorMoraMultaB" + s,
                     l.instrucoes + 3 * amount, amount);
        caixaDireita(b, QStringLiteral("(=) Valor Cobrado"), u"lblValorCobrado" + s, u"txtValorCobrado" + s,
                     l.instrucoes + 4 * amount, amount);

        // Payer.
        quadro(b, 0, l.sacado, larguraSecao, 54);
        // The payer's frame spans the whole width with no separate box on the right; the tax
        // number and the write-off code are just texts placed from the values' column on.
        texto(b, u"lblSacado" + s, 2, l.sacado + 2, 44, 8, QStringLiteral("Pagador"));
        texto(b, u"txtSacadoNome" + s, 48, l.sacado + 1, colunaDireita - 50, 13);
        texto(b, u"txtSacadoRuaNumeroComplemento" + s, 48, l.sacado + 18, colunaDireita - 50, 11);
        texto(b, u"txtSacadoCEPBairroCidadeEstado" + s, 48, l.sacado + 34, colunaDireita - 50, 11);
        texto(b, u"lblSacadoCPFCGC" + s, colunaDireita + 2, l.sacado + 2, larguraDireita - 4, 8,
              modelo == TCobModeloBoleto::SemRegistro ? QStringLiteral("CPF/CNPJ do Sacado")
                                                      : QStringLiteral("CPF/CNPJ do Pagador"));
        texto(b, u"txtSacadoCPFCGC" + s, colunaDireita + 2, l.sacado + 11, larguraDireita - 4, 11);
        texto(b, u"lblCodigoBaixa" + s, colunaDireita + 2, l.sacado + 27, larguraDireita - 4, 8,
              QStringLiteral("Código de Baixa"));
        texto(b, u"txtCodigoBaixa" + s, colunaDireita + 2, l.sacado + 37, larguraDireita - 4, 11);

        // The registration sheet leaves this line out: cabecalhoFicha writes its authentication
        // caption from 430 on, nearly level with this row, where the tax number here would run
        // from 400 to 600.
        if (secao.comAvalista) {
            texto(b, u"lblSacadoAvalista" + s, 2, l.avalista + 3, 90, 8, QStringLiteral("Sacador / Avalista "));
            texto(b, u"txtSacadoAvalistaNome" + s, 95, l.avalista + 1, 300, 11);
            texto(b, u"txtSacadoAvalistaCPFCGC" + s, 400, l.avalista + 1, 200, 11);
        }
    }

    QString legendaInstrucoes(const QString &s) const
    {
        // The wording depends on the model alone, so the three full sections of a form show the
        // same caption.
        if (modelo == TCobModeloBoleto::Caixa104)
            return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        Q_UNUSED(s);
        return QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    }

    void cabecalhoRecibo(TReportBand &b)
    {
        // The 34 repeats the first row Montar gives this section and has to change with it; the
        // texts below hang from the guarantor line, here 296.
        const double base = TLinhasSecao::Apartir(34).avalista;
        texto(b, {}, 430, base + 16, 288, 8, QStringLiteral("Autenticação mecânica"), false, TReportAlignment::taRightJustify);
        texto(b, {}, 0, base + 16, 420, 8,
              QStringLiteral("Recebimento através do cheque núm.                             do banco"));
        texto(b, {}, 0, base + 28, 420, 8, QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"));
        texto(b, {}, 0, base + 40, 420, 8, QStringLiteral("banco pagador."));

        const double x = LarguraLogotipo + 80;
        // This model uses its own names ending in 4 and puts the digit line (370 wide) and the
        // title side by side. The early return leaves out the other three labels, so
        // txtLinhaDigitavel does not exist in such a form.
        if (modelo == TCobModeloBoleto::Caixa104) {
            texto(b, QStringLiteral("txtLinhaDigitavel4"), x, 16, 370, 11, {}, true);
            texto(b, QStringLiteral("lblReciboPagador4"), x + 372, 16, larguraSecao - x - 372, 11,
                  QStringLiteral("Recibo do Pagador"), true, TReportAlignment::taRightJustify);
            return;
        }
        // This title and txtLinhaDigitavel below cover the same strip, with tops at 16 and 14, so
        // the filling can show text in only one of them.
        texto(b, QStringLiteral("lblReciboSacado"), x, 16, larguraSecao - x, 13, QStringLiteral("Recibo do Pagador"), true,
              TReportAlignment::taRightJustify);
        texto(b, QStringLiteral("lblReciboPagador"), x, 4, larguraSecao - x, 8, QStringLiteral("Recibo Pagador"), false,
              TReportAlignment::taRightJustify);
        texto(b, QStringLiteral("txtLinhaDigitavel"), x, 14, larguraSecao - x, 14, {}, true, TReportAlignment::taRightJustify);
    }

    void cabecalhoFicha(TReportBand &b)
    {
        const double x = LarguraLogotipo + 80;
        texto(b, QStringLiteral("lblFichaRegistro2"), x, 15, larguraSecao - x, 13, QStringLiteral("Ficha de Registro"), true,
              TReportAlignment::taRightJustify);
        // Has to match the 33 passed for this section in Montar; it gives 295, where the payer's
        // frame ends.
        const double base = TLinhasSecao::Apartir(33).avalista;
        texto(b, {}, 430, base + 4, 288, 8, QStringLiteral("Autenticação mecânica"), false, TReportAlignment::taRightJustify);
        // The registration sheet's own CIP box name.
        if (TReportElement *cip = f.m_controles.take(QStringLiteral("txtCIP2"))) {
            // The index is keyed by name, so the entry is taken out and put back under the new
            // name along with the element's own. Afterwards only txtCip2 finds the box, and
            // Controle throws for txtCIP2. Without such an entry take gives null and nothing
            // changes.
            cip->Name = QStringLiteral("txtCip2");
            f.m_controles.insert(cip->Name, cip);
        }
    }

    void cabecalhoCompensacao(TReportBand &b)
    {
        const double x = LarguraLogotipo + 80;
        texto(b, QStringLiteral("txtLinhaDigitavel3"), x, 16, larguraSecao - x, 16, {}, true, TReportAlignment::taCenter);
        // These tops are written out and not derived from the rows. With the section starting at
        // 36, the guarantor texts end at 313, just above the bar code at 316; the bar code ends at
        // 415 across, which leaves the caption free from 430 on.
        texto(b, {}, 430, 318, 288, 8, QStringLiteral("Autenticação mecânica - Ficha de Compensação"), false,
              TReportAlignment::taRightJustify);
        elemento(b, TElementKind::BarPattern, QStringLiteral("imgCodigoBarras3"), 0, 316, 415, 49);
    }

    void comprovanteEntrega(TReportBand &b)
    {
        // This section does not use TLinhasSecao: its rows stand at 34, 58, 82, 106, 130 and 156,
        // and the last one ends at 182. Every row fills the 530 pixels left of the reasons box,
        // such as 80 + 100 + 70 + 90 + 190 in the third.
        const QString &s = SufixoEntrega;
        cabecalhoBanco(b, s, s, 34);
        texto(b, QStringLiteral("lblComprovanteEntrega"), LarguraLogotipo + 80, 15, larguraSecao - LarguraLogotipo - 80, 13,
              QStringLiteral("Comprovante de Entrega"), true, TReportAlignment::taRightJustify);

        // The delivery receipt's boxes are narrower: its values in 11-pixel type.
        const double v = 11;
        caixa(b, QStringLiteral("Beneficiário"), u"lblNomeCedente" + s, u"txtNomeCedente" + s, 0, 34, 340, 24, v);
        caixa(b, QStringLiteral("Agência/Código Beneficiário"), u"lblAgenciaCodigoCedente" + s,
              u"txtAgenciaCodigoCedente" + s, 340, 34, colunaDireita - 340, 24, v);
        caixa(b, QStringLiteral("Pagador"), u"lblSacadoNome" + s, u"txtSacadoNome" + s, 0, 58, 340, 24, v);
        caixa(b, QStringLiteral("Nosso Número"), u"lblNossoNumero" + s, u"txtNossoNumero" + s, 340, 58, colunaDireita - 340, 24, v);
        caixa(b, QStringLiteral("Vencimento"), u"lblDataVencimento" + s, u"txtDataVencimento" + s, 0, 82, 80, 24, v);
        caixa(b, QStringLiteral("N. do Documento"), u"lblNumeroDocumento" + s, u"txtNumeroDocumento" + s, 80, 82, 100, 24, v);
        caixa(b, QStringLiteral("Espécie Moeda"), u"lblEspecieMoeda" + s, u"txtEspecieMoeda" + s, 180, 82, 70, 24, v);
        caixa(b, QStringLiteral("Valor do Documento"), u"lblValorDocumento" + s, u"txtValorDocumento" + s, 250, 82, 90, 24, v);
        caixa(b, QStringLiteral("Data Processamento"), u"lblDataProcessamento" + s, u"txtDataProcessamento" + s, 340, 82,
              colunaDireita - 340, 24, v);
        // These two names are written in full, so a change to SufixoEntrega would not reach them.
        caixa(b, QStringLiteral("Local de Pagamento"), QStringLiteral("lblLocalPagamentoEntrega"),
              QStringLiteral("txtLocalPagamentoEntrega"), 0, 106, colunaDireita, 24);

        // The boxes from here on are filled in by hand, so they have a frame and a caption but no
        // named value control.
        quadro(b, 0, 130, 200, 26);
        texto(b, {}, 2, 131, 196, 8, QStringLiteral("Recebi(emos) o bloqueto"));
        quadro(b, 200, 130, 90, 26);
        texto(b, {}, 202, 131, 86, 8, QStringLiteral("Data"));
        quadro(b, 290, 130, colunaDireita - 290, 26);
        texto(b, {}, 292, 131, 200, 8, QStringLiteral("Assinatura"));
        quadro(b, 0, 156, 200, 26);
        texto(b, {}, 2, 157, 196, 8, QStringLiteral("Data"));
        quadro(b, 200, 156, colunaDireita - 200, 26);
        texto(b, {}, 202, 157, 200, 8, QStringLiteral("Entregador"));

        // Its height of 148 matches the rows on the left, from 34 to 182.
        quadro(b, colunaDireita, 34, larguraDireita, 148);
        TReportElement &motivos = texto(b, {}, colunaDireita + 2, 36, larguraDireita - 4, 8,
                                        QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"));
        // The sentence is too long for one line of 184 pixels, so it wraps and gets room for two;
        // it ends at 56, right above the first option at 57.
        motivos.WordWrap = true;
        motivos.Height = 20;
        const char16_t *opcoes[] = {u"(  ) Mudou-se", u"(  ) Recusado", u"(  ) Desconhecido", u"(  ) Ausente",
                                    u"(  ) Não Procurado", u"(  ) Endereço insuficiente", u"(  ) Não existe n. indicado",
                                    u"(  ) Falecido", u"(  ) Outros(anotar no verso)"};
        // Nine options at steps of 14 put the last one at 169, and its 12-pixel label ends at 181,
        // one pixel inside the frame. Another option would need smaller steps or a taller box.
        double y = 57;
        for (const char16_t *opcao : opcoes) {
            texto(b, {}, colunaDireita + 4, y, larguraDireita - 6, 9, QString::fromUtf16(opcao));
            y += 14;
        }
    }

    // ---- boxes of the variants ------------------------------------------------

    void extrasVariante()
    {
        // Controls added here exist in their model alone, so code that fills any form must check
        // the model or use ProcurarControle, since Controle throws when they are absent.
        if (modelo == TCobModeloBoleto::Banestes021) {
            const double x = LarguraLogotipo + 80;
            texto(*f.m_recibo, QStringLiteral("txtChaveASBACE1"), x, 1, larguraSecao - x, 8, {}, true);
            texto(*f.m_ficha, QStringLiteral("txtChaveASBACE2"), x, 1, larguraSecao - x, 8, {}, true);
            texto(*f.m_compensacao, QStringLiteral("txtChaveASBACE3"), x, 1, larguraSecao - x, 8, {}, true,
                  TReportAlignment::taCenter);
        }
        if (modelo == TCobModeloBoleto::SemRegistro) {
            // The beneficiary's address goes under the authentication caption of cabecalhoRecibo,
            // which ends at base + 27; the second line ends at 349 of the band's 367 pixels.
            const double base = TLinhasSecao::Apartir(34).avalista;
            texto(*f.m_recibo, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 430, base + 30, 288, 8, {}, false,
                  TReportAlignment::taRightJustify);
            texto(*f.m_recibo, QStringLiteral("txtCedenteCEPEstado"), 430, base + 42, 288, 8, {}, false,
                  TReportAlignment::taRightJustify);
        }
    }

    TBoleto &f;
    TCobModeloBoleto modelo;
};

namespace {
int instancias = 0;
} // namespace

// Delegates to the other constructor, so the form is laid out and counted once.
TBoleto::TBoleto() : TBoleto(TCobModeloBoleto::Padrao) {}

TBoleto::TBoleto(TCobModeloBoleto modelo) : m_modelo(modelo)
{
    // A form names about three hundred controls: the index is sized once.
    m_controles.reserve(384);
    // Runs while the form is still under construction, which works because all its members are
    // initialised before the constructor's body starts.
    TLeiauteBoleto(*this, modelo).Montar();
    // Counted after the layout is built: if that throws, the destructor does not run, and the
    // count stays balanced.
    ++instancias;
}

TBoleto::~TBoleto()
{
    --instancias;
}

int TBoleto::Instancias()
{
    return instancias;
}

TReportElement &TBoleto::Controle(const QString &nome) const
{
    // For controls the form must have; ProcurarControle gives null for an absent name and suits
    // optional ones. The result can be changed even through a const form, because the index holds
    // pointers to the elements.
    if (TReportElement *e = ProcurarControle(nome))
        return *e;
    throw Exception(QStringLiteral("O boleto não tem o controle %1").arg(nome));
}

QStringList TBoleto::ImagensLogotipo(const QString &sufixoSecao) const
{
    // A suffix with no header recorded gives an empty list, not an error.
    return m_logos.value(sufixoSecao);
}
