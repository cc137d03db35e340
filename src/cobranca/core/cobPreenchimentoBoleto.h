#pragma once
// The filling of the general form, step by step; the variant forms (104,
// 021, unregistered 399) derive from it and change only the steps their
// slips print differently.
#include "cobranca/core/cobBoleto.h"
#include "cobranca/core/cobLogotipos.h"
#include "cobranca/core/cobTitulo.h"

#include <QStringList>

enum class TSecaoBoleto { Entrega, Recibo, Ficha, Compensacao };

class TPreenchimentoBoleto
{
public:
    TPreenchimentoBoleto(TCobTitulo &titulo, TBoleto &form);
    virtual ~TPreenchimentoBoleto() = default;

    void Executar();

protected:
    // What the section's bank header shows.
    struct TLogoSecao
    {
        bool mostra = false;
        QString imagem;    // base of the bank's image name; empty: the form's default logo
        cob::TNomeSobLogo nome = cob::TNomeSobLogo::Esvaziado;
        double pontosNome = 0; // an emptied name's size (0: unchanged), or a printed one's
    };

    // Prepared texts and instruction lines.
    virtual QString AgenciaCodigoCedenteInicial() const;
    virtual QString NossoNumeroInicial() const;
    virtual QStringList LinhasInstrucao() const;
    virtual QString TituloRelatorio() const;

    // Bank header and place of payment.
    virtual TLogoSecao LogoBanco() const;
    virtual QString CodigoImpresso() const;
    // A null text leaves the form's caption.
    virtual QString LegendaLocalPagamento() const;
    virtual QString LocalPagamento() const;
    // The place's size in the full sections; 0 keeps the form's.
    virtual double PontosLocalPagamento() const;

    // Boxes of the full sections.
    virtual QString NomeCedente(TSecaoBoleto secao) const;
    virtual bool MostraEnderecoCedente(TSecaoBoleto secao) const;
    virtual QString LegendaInstrucoes(TSecaoBoleto secao) const;
    virtual QString EspecieDocumento() const;
    virtual QString Aceite() const;
    virtual QString DataProcessamento() const;
    virtual QString CarteiraImpressa() const;
    virtual QString EspecieMoeda() const;
    // Bank 341's unregistered slips print no portfolio and no amounts.
    virtual bool SemValoresCobranca() const;
    virtual QString CodigoBaixa() const;
    // Step 20: the top of the payer's receipt.
    virtual void CabecalhoRecibo();
    // Boxes only a variant has; after the heading of the payer's receipt and
    // before the compensation slip's bar code.
    virtual void PreencherExtras(TSecaoBoleto secao);

    // Shared pieces.
    static QString Sufixo(TSecaoBoleto secao);
    TReportElement &Controle(const QString &nome) const { return form.Controle(nome); }
    void Definir(const QString &nome, const QString &texto) const { form.Controle(nome).Text = texto; }
    QStringList LinhasPadrao() const;
    // The standard lines (when the title asks for them), then the title's own.
    QStringList LinhasPadraoEProprias() const;
    // The three lines of a title assigned through correspondent 320.
    QStringList LinhasCessao320() const;
    QString EnderecoCedente() const;
    // The code box without the general form's exceptions: code + "-" + digit.
    QString CodigoComDigito() const { return codigoBanco + u'-' + conta.Banco.Digito(); }
    // The beneficiary's name with the marks of correspondents 707 and 637.
    QString NomeCedenteCorrespondentes() const;
    QString NomeCedente707() const;
    // Builds the title's bar code (bank 021 keeps its key from it).
    TCobCodBar CodigoBarra() { return titulo.CodigoBarra(); }

    TCobTitulo &titulo;
    TBoleto &form;
    const TCobContaBancaria &conta;
    const QString codigoBanco;    // three digits
    const QString correspondente; // the account's correspondent bank
    QString nomeBanco;

    QString agenciaCodigoCedente, nossoNumeroImpresso, carteira, especieDocumento, usoBanco, cip;
    QStringList instrucoes;
    QString dataAtual;

private:
    void verificarNossoNumero() const;
    void prepararTextos();
    void cabecalhoBanco(TSecaoBoleto secao, bool regraTamanhoLocal);
    void preencherComprovanteEntrega();
    void preencherSecaoCompleta(TSecaoBoleto secao);
    void posicionarCedente(TSecaoBoleto secao);
    void valores(const QString &s);
    void sacado(const QString &s);
    void avalista(const QString &s);
    void fichaCompensacao();
};
