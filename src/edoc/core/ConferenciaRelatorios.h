#pragma once
// What the console's conference reports read and the texts their handlers
// compute, without a window: the statements of the DANFE, NFS-e and DACTE
// conference queries and the per-row rules of their layouts.
#include <QString>
#include <QStringList>

namespace ConferenciaSql {

// Q_DanfeConferencia: one row per note under key 5 (vw_nfe2 with the
// recipient's IEST, the exit time and the tax-authority text).
QString DanfeConferencia();
// Q_DanfeConferenciaItem (:id_nota_fiscal): the note's items.
QString DanfeConferenciaItem();
// Q_DanfeConferenciaFatura (:id_nota_fiscal): instalments above 0.
QString DanfeConferenciaFatura();
// Q_DanfeConferenciaNFSe: one row per service note under key 5, with the
// retentions and ISS of its service items.
QString DanfeConferenciaNFSe();
// Q_DacteConferencia (:manual 0 → key 5, 1 → key 25): the CT-e with their
// texts, each with its own first insurance, cargo, toll and driver rows.
QString DacteConferencia();
// Q_DocDacte (:id_cte), Q_ServicoDacte (:id_cte), Q_DacteTransportador (:id_cte).
QString DocDacte();
QString ServicoDacte();
QString DacteTransportador();

} // namespace ConferenciaSql

// The FormatFloat picture of a DANFE item quantity: `casas` decimals when
// the note's origin is "F" or "A" or its issuer, kind and purpose are 0, 0
// and 4; otherwise four.
QString MascaraQuantidadeDanfe(const QString &origem, int emitente, int tipoDocumento, int finalidade, int casas);

// The approximate taxes of a service note: 17.59 % of its total in the
// module's number format, then " (17,59%) Fonte IBPT".
QString TextoTributosAproximados(double totalNota);

// The DACTE page label: "1/" and the running page counter.
QString TextoPaginaDacte(int contador);

// The three watermark words of the DANFE: "Documento", "para",
// "Conferência", or "Documento", " ", "Cancelado" for a cancelled note.
QStringList PalavrasMarcaDagua(bool cancelada);

// The columns of Q_DacteConferencia shown as "#,0.00".
QStringList CamposValorDacte();
