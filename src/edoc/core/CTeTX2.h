#pragma once
// The TX2 block of one CT-e: the tag query over kaldo_fis.v_cte in the
// CT-e's layout, the detail blocks of its documents, components, cargo,
// insurance, previous documents, complements, vouchers, vehicles and
// drivers, and the billing e-mails of the paying party; the batch header
// and the checks that keep a CT-e out of a batch. One generator serves a
// whole batch, so each query is prepared once.
//
// Field names are the queries' quoted aliases, in the case the manager's
// layout gives them ("cUF_5", "hashCSRT_476"); markers keep their case
// ("incluirCTe").
#include "edoc/core/TCTe.h"
#include "platform/core/TQuery.h"

#include <QColor>
#include <QStringList>
#include <functional>

// The layout of a CT-e by its versao_modal: "3.00" B, "4.00" C, any other
// value A (whose version field is then "2.00").
enum class TLayoutCTe { A, B, C };
TLayoutCTe layoutCTe(const QString &versaoModal);

// A state code as the vehicle checks accept it: empty, or found in the
// list of state codes at the start of a code (an odd position, counting
// from 1), whatever its length. Case is ignored.
bool validaUF(const QString &uf);

// The statement of Q_TagsCTe: one part per layout joined by UNION ALL,
// each part with the same columns in the same order (:id_cte, :hashcsrt).
QString SqlTagsCTe();

class TGeradorCTeTX2
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;
    explicit TGeradorCTeTX2(Log exibirLog);

    // The block of te.id_cte into te.CTe, its key into te.chave_acesso, and
    // the block stored in arquivo_tx2. Raises "Atenção! A Chave de acesso
    // não foi gerada corretamente!" when the CT-e has no key. The hash of
    // the technical responsible goes in only when the company sends it; the
    // CSRT code itself goes nowhere.
    void gerarCTe(TCTe &te);

    // The next batch number; unless versaoCteModal (trimmed) is "4.00" the
    // batch header is appended to lote.
    qlonglong gerarNumeroLoteCTe(QStringList &lote, const QString &versaoCteModal);

    // The checks before a CT-e joins a batch; failures are red lines of the
    // log (rotulo names the CT-e in them) and make the result false.
    bool validaTagsCTe(const QString &rotulo, qlonglong idCte);

    // arquivo_tx2 of the CT-e; a failure is ignored, since the block has
    // already gone into the batch.
    void gravarArquivoTX2CTe(const TCTe &te);

    // The statements prepared on the server so far.
    int PrepareCount() const;

    TQuery Q_ChaveCTe;
    TQuery Q_TagsCTe;
    TQuery Q_TagsCTeInfNFe;
    TQuery Q_TagsCTeInfOutros;
    TQuery Q_TagsCTeCompPrest;
    TQuery Q_TagsCTeCarga;
    TQuery Q_TagsCTeSeguro;
    TQuery Q_CTeDocAnteeriorEmissor;
    TQuery Q_CteDocAnterior;
    TQuery Q_TagsCTeDocMultimodal;
    TQuery Q_TagsCTeComplemento;
    TQuery Q_TagsCTeComplementoCompPrest;
    TQuery Q_TagsCTeValePedagio;
    TQuery Q_TagsCTeVeiculos;
    TQuery Q_TagsCTeMotoristas;
    TQuery Q_EnvEmail;
    TQuery Q_GravarArquivoTX2;

private:
    void abrir(TQuery &q, qlonglong idCte);
    // One block per row: "incluir" + name, the row, "salvar" + name; a row
    // whose discriminating column is not null goes into the alternative block.
    void blocos(TCTe &te, TQuery &q, const QString &nome, const QString &discriminante = {},
                const QString &alternativo = {});
    void gerarDocumentosAnteriores(TCTe &te);
    void gerarComplementos(TCTe &te);
    QString emailsFaturamento(qlonglong idCte);

    Log m_log;
};
