#pragma once
// The statements of the console's slip follow-ups of sent invoices and of
// their registration with the bank-slip service: the exit notes of the
// invoices under key 7 (with their card mark), the groups of titles whose
// slip settings are checked, the remittance kind of an account, the slip
// record of the titles (one text with the optional blocks CRITERIO-00,
// titles under key 10, and CRITERIO-01, exit notes under key 9), the notes
// of the load lists under key 13, the titles of one invoice, the bank note
// of a slip, the registered titles under key 12 and the bank-number block.
#include <QString>
#include <QStringList>

namespace BoletosEdocSql {

QString DocumentosFinanceiros();
QString HomologacaoBoletos();
QString TipoRemessaConta();
// The slip record with both blocks active; Parametros* are its parameters.
QString ParametrosPlugBoleto();
QString NotasPlugBoleto();
QString NotaSaidaPlugBoleto();
QString ObsBancos();
QString SolicitaPlugBoleto();
QString GerarNossoNumero();

// The two blocks of the slip record.
inline const QString CriterioTitulos = QStringLiteral("CRITERIO-00");
inline const QString CriterioNotas = QStringLiteral("CRITERIO-01");
// Appended to the slip record before every open.
inline const QString OrdemParametros = QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ");

} // namespace BoletosEdocSql

namespace PagamentosEdocSql {

QString VendasCartao();
QString HistoricoTransacaoCartao();
QString SupplierPayClientes();
// One block per Supplier Pay procedure, parameter p_id_nota_fiscal.
QString SupplierPayProcedimento(const QString &procedimento);
QString SupplierNotaCancelamento();

} // namespace PagamentosEdocSql
