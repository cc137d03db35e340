/*
 * Prints the selected titles' slips directly, one after another, working on the query and
 * cobBoleto of the TGeracaoBoleto passed in. The selection is opened first, its first row is
 * validated and supplies the parameters, and then each row is built and printed. The remaining
 * functions hold the rules that differ from the slip run and fall back on the run's own functions.
 */
#include "boleto/core/U_BoletoImpressaoDireta.h"

#include "boleto/core/U_BoletoGeracao.h"
#include "framework/core/DataHoraServidor.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/FormatSettings.h"

#include <cmath>

namespace {

bool ehBanco(double codigo, int banco)
{
    return std::fabs(codigo - banco) < 1e-9;
}

} // namespace

QString SqlImpressaoBoletoDireta(const QString &textoBase)
{
    const QString sql = AlternaBlocosSQLTexto(textoBase, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")},
                                              false);
    // The ORDER BY goes on last, so the base text must not end with one of its own.
    return AlternaBlocosSQLTexto(sql, {QStringLiteral("CRITERIO-01")}, true) + QStringLiteral(" ORDER BY t.nota_saida ");
}

TCodigoCedenteBoleto CodigoCedenteImpressaoDireta(const TCodigoCedenteEntrada &entrada)
{
    // The slip run's rule for a bank without rules of its own.
    TCodigoCedenteEntrada semRegra = entrada;
    // Clearing the bank code on the copy selects the general rule whatever the title's bank.
    semRegra.CodigoBanco = 0;
    TCodigoCedenteBoleto codigo = CodigoCedenteBoleto(semRegra);
    codigo.Cedente7posicoes = false;
    return codigo;
}

TLinhasMetodo LinhasMetodoImpressaoDireta(const TLinhasMetodoEntrada &e)
{
    const QString branco = QStringLiteral("  ");
    if (e.MetodoFaturamento == QLatin1String("METODO_B") && ehBanco(e.EmpresaLocal, 1)) {
        TLinhasMetodo r;
        r.Linhas << branco << QStringLiteral("C.N.P.J./CEDENTE - ") + e.CgcCedente << branco;
        // Without a template the result has six lines, with one it has four.
        if (!e.TemModelo)
            r.Linhas << branco << branco;
        r.Linhas << QStringLiteral("(") + e.CodigoClienteRepresentante + QStringLiteral(") (NF: ")
                        + FloatToStr(e.NotaSaida) + QStringLiteral(")");
        return r;
    }
    // Bank 453 and correspondent 320 fall through to the shared rule.
    if (e.MetodoFaturamento == QLatin1String("METODO_E") && !e.TemModelo && !ehBanco(e.CodigoBanco, 453)
        && e.BancoCorrespondente != QLatin1String("320")) {
        TLinhasMetodo r;
        r.EspecieFatura = true;
        r.Linhas << QStringLiteral("Apos o vencimento cobrar ") + FloatToStr(e.Multa) + QLatin1Char('%')
                 << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento")
                 << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
        return r;
    }
    return LinhasMetodoFaturamento(e);
}

void ImprimirBoletosLaser(TGeracaoBoleto &g, bool notaAvulsa)
{
    TQuery &q = g.Q_Impressao_Boleto_Laser;
    q.Close();
    q.SQL.SetText(SqlImpressaoBoletoDireta(notaAvulsa ? g.sql_boleto_avulso : g.sql_boleto_laser));
    q.ParamByName(QStringLiteral("DATA_BASE")).SetAsDateTime(DataHoraServidor());
    q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    q.Open();
    q.First();
    // With true, a supplier authorisation code does not skip the bank and account checks; a
    // failure raises EAbort before anything prints.
    g.ValidarPrimeiraLinha(true);
    g.AbrirParametros();
    while (!q.Eof()) {
        g.MontarBoleto(0, TMontagemBoleto::ImpressaoDireta);
        g.cobBoleto().Imprimir();
        q.Next();
    }
}
