#pragma once
// The TX2 block of one invoice (NF-e, model 55): the header over
// kaldo_nfe.vw_nfe2, the referenced documents, invoice and instalments,
// export place, taxpayer observations, parties authorised to the XML, the
// item blocks over kaldo_nfe.vw_item_nfe2 with their sub-parts, the payment
// parts and the e-mail lines, in the layout's order. Every tag query's
// columns are named after the layout tags (upper-cased by the TX2 writer);
// each query serves the layout "3" branch and the newer one, chosen by the
// company's kaldo_nfe.parametros.versao_xml.
//
// One generator serves a whole batch: each statement is prepared once.
// Units: NFeTX2.cpp (header, parts, checks, lookups, storage),
// NFeTX2Itens.cpp (items and their sub-parts), NFeTX2Pagamento.cpp
// (payment parts and the intermediary indicator).
#include "edoc/core/TNFe.h"
#include "platform/core/TQuery.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class ManagerClient;
class TSituacaoNFe;

// What gerarNFe takes from the console besides the invoice.
struct TParametrosTX2NFe
{
    // The console's environment label ("Homologação", "Produção"); the header
    // and the payments read its first letter. Empty: the header takes "P"
    // and the payments ask the manager's NFC-e status.
    QString ambiente;
    // The printer the manager prints the DANFE on (impressoraEdocNFe); empty
    // for the manager's own.
    QString impressora;
    // NAO_ENVIAR_TRANSP_OP_INTERMUN of the company's sales parameters (0
    // when none).
    int naoEnviaTransp = 0;
    // tipo_pessoa of the company's sales parameters is "F".
    bool emitentePessoaFisica = false;
};

// The printer of the user's preference for the DANFE: the preferences row
// exists, its utiliza_impressao_edoc is not 0, and not (it is 1 while the
// console's printer combo shows its first entry, "Impressora Padrão eDoc").
QString impressoraEdocNFe(bool existePreferencia, int utilizaImpressaoEdoc, const QString &impressora,
                          bool comboNaPrimeiraEntrada);

// The billing e-mails (tipo_mail 'FA') of an invoice's recipient and of
// its carrier, with the invoice's number.
struct TEmailsNota
{
    QStringList destinatario, transportadora;
    QString numero;
};

class TGeradorNFeTX2
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;

    // manager: asked for the NFC-e status when the environment label is
    // empty. situacao: the status writer the payment-code check uses.
    TGeradorNFeTX2(ManagerClient &manager, Log exibirLog, TSituacaoNFe &situacao);

    // The block of nfe.id_nota: fills nfe.NFe and nfe.chave_acesso and stores
    // the block in arquivo_tx2. Raises the checks' messages ("Atenção! A
    // Chave de acesso não foi gerada corretamente!", the entry category,
    // the natural-person series) before anything is stored; a payment code
    // 16 to 19 before its start writes a red line, sets the invoice back to
    // D and aborts (EAbort).
    void gerarNFe(TNFe &nfe, const TParametrosTX2NFe &parametros);

    // The parts of the header, each on the invoice's line list.
    void gerarReferenciasNFe(TTX2Lines &linhas, qlonglong idNota);
    void gerarCobrancaNFe(TTX2Lines &linhas, qlonglong idNota);
    void gerarExportacaoNFe(TTX2Lines &linhas, qlonglong idNota);
    void gerarObservacoesContribuinteNFe(TTX2Lines &linhas, qlonglong idNota);
    void gerarAutorizadosXML(TTX2Lines &linhas, qlonglong idNota);
    void gerarEmailNFe(TNFe &nfe);
    TEmailsNota buscarEmailsNota(qlonglong idNota);

    // The item blocks and their sub-parts.
    void gerarItensNFe(TTX2Lines &linhas, qlonglong idNota);
    void gerarDeclaracaoImportacaoItem(TTX2Lines &linhas, qlonglong idItem);
    void gerarAdicoesDeclaracaoImportacao(TTX2Lines &linhas, qlonglong idItem);
    void gerarExportacaoItem(TTX2Lines &linhas, qlonglong idItem);
    void gerarExportacaoIndiretaItem(TTX2Lines &linhas, qlonglong idItem);
    void gerarOrigemCombustivelItem(TTX2Lines &linhas, qlonglong idItem);

    // The payment parts; settles the header's intermediary indicator.
    void gerarPagamentoNFe(TTX2Lines &linhas, qlonglong idNota);

    // The checks while building.
    void validarCategoriaNotaEntrada(int tipoDocumento, qlonglong idNota);
    static void validarSeriePessoaFisica(const QString &serie, bool pessoaFisica);

    // arquivo_tx2 of the invoice; a failure is ignored.
    void gravarArquivoTX2(const TNFe &nfe);

    // Single lookups of the invoice.
    QString modeloDocumentoNota(qlonglong idNota);  // "55" when none
    int tipoDocumentoNota(qlonglong idNota);
    int empresaNota(qlonglong idNota);
    QString cnpjIntermediadorNota(qlonglong idNota);
    QString perfilIntermediadorNota(qlonglong idNota);

    // The environment letter of the payments: the label's first letter, else
    // the first letter of the manager's NFC-e status Ambiente, else "P".
    QString letraAmbientePagamento();
    // The date from which a version of a technical note applies to the
    // invoice's company and model in an environment; invalid when it has no
    // date there.
    QDateTime dataVigenciaNotaTecnicaNFe(qlonglong idNota, const QString &codigoTecnico, const QString &versao,
                                         const QString &letraAmbiente);

    // Statements the generator has prepared on the server so far.
    int PrepareCount() const;

    // Header and its checks.
    TQuery Q_DadosNFe, Q_TagsNFe, Q_CategoriaNotaEntrada;
    // Referenced documents, in the order they are written.
    TQuery Q_TagsNFeRefComplementoEntrada, Q_nfRef_Exportacao_indireta, Q_TagsNFeRefDevolucao,
        Q_TagsNFeRefEntradaDocumentos, Q_TagsNFeRefSaidaDocumentos, Q_TagsNFeRefECF, Q_TagsNFeRefCupom,
        Q_TagsNFeRefNotasProdutor, Q_TagsNFeRefDevolucaoExportIndireta;
    TQuery Q_TagsNFeFatura, Q_TagsNFeDuplicatas, Q_TagsNFeExportacao, Q_ObsCont, Q_TagsNFeAutorizaXML;
    // Items and their sub-parts.
    TQuery Q_TagsNFeItem, Q_TagsNFeItemDI, Q_TagsNFeItemDIAdicoes, Q_TagsNFeItemExportacao, Q_DetExportIndireta,
        Q_buscaDrawBack, Q_TagsNFeItemIndicadorOrigemCombustivel;
    // Payments.
    TQuery Q_TagsNFePagamentoCartao, Q_Parte_YB, Q_ParteNFe, Q_DataVigenciaNotaTecnica;
    // E-mail, lookups, storage.
    TQuery Q_EmailsNota, Q_ModeloDocumento, Q_Nota, Q_CategoriaPedido, Q_GravarArquivoTX2;

private:
    void criarComponentesItens();
    void criarComponentesPagamento();
    // The rows of an item sub-part query (idItem) between two markers.
    void partes(TTX2Lines &linhas, TQuery &q, const QString &incluir, const QString &salvar);
    void abrir(TQuery &q, qlonglong id, const char *parametro = "id_nota");
    // One column of a single lookup's row; null when there is none.
    QVariant campoDaNota(TQuery &q, qlonglong idNota, const char *campo);
    bool antesDoInicio(const QDateTime &inicio) const;
    void pararCodigoPagamento(qlonglong idNota, const QDateTime &inicio, const QString &letra);

    ManagerClient &m_manager;
    Log m_log;
    TSituacaoNFe &m_situacao;
    TParametrosTX2NFe m_parametros;
    QString m_letraPagamento;              // asked once per block
    std::optional<TTX2Lines> m_adicoes;    // the current item's ADI parts
    qlonglong m_adicoesItem = 0;
    QDateTime m_hoje;                      // the server's date of the last start read
};
