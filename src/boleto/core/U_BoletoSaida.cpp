/*
 * Opens or prints slips already generated, one at a time or merged into a single file, and turns
 * each exception on the way into a false result, so a failed output does not stop the caller.
 */
#include "boleto/core/U_BoletoSaida.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "cobranca/core/cobLotePDF.h"
#include "framework/core/U_RotinasArquivo.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

QString ModoEmissaoDocumentoEdoc()
{
    TQuery q;
    // The employee rows hold the login user in capitals.
    q.SQL.SetText(QStringLiteral("select MODO_EMISSAO_DOCUMENTO_EDOC from kaldo_rh.funcionario f"
                                 " where trim(f.username) = trim(upper(session_user))"));
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC")).AsString().trimmed();
}

bool ImprimeBoletoGerado(double sequencialTitulo, bool visualizar)
{
    try {
        const QString caminho = carregarBoleto(sequencialTitulo);
        if (caminho.isEmpty())
            return false;
        // The caller chooses between opening and printing here; the user's mode is consulted just
        // for the merged file.
        visualizar ? AbreArquivo(caminho) : ImprimeArquivo(caminho);
        return true;
    } catch (...) {
        return false;
    }
}

bool ImprimeBoletosGerados(const QStringList &boletos, TCobLotePDF *lote)
{
    try {
        const QString modo = ModoEmissaoDocumentoEdoc();
        const QString nome = QStringLiteral("Merge.pdf");
        const QString juntado = lote ? lote->Juntar(boletos, nome) : UnePDFs(boletos, nome);
        // Printing is the fallback: an empty mode, as for a user without an employee row, prints
        // too.
        if (modo == QLatin1String("V"))
            AbreArquivo(juntado);
        else
            ImprimeArquivo(juntado);
        return true;
    } catch (...) {
        return false;
    }
}
