/*
 * Holds the fixed table of supported banks and the behaviour the bank classes share. A class finds
 * its row once, at construction, and from then on its name and its answer to file requests come
 * from that row. The helpers at the end serve the check digit and slip texts of the individual
 * banks.
 */
#include "cobranca/core/cobBancoTabela.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <array>

namespace {

using enum TCobSuporteArquivos;

// The array size must follow the number of rows: a row too few would leave an empty entry, one too
// many does not compile. The rows are static, so the references handed out stay valid for the
// whole run.
constexpr std::array<TCobDadosBanco, 28> bancos{{
    {u"001", u"Banco do Brasil SA", Recusa, u"001"},
    {u"004", u"BANCO DO NORDESTE", Recusa, u"004"},
    {u"021", u"BANESTES", Recusa, u"021"},
    {u"033", u"Santander", Recusa, u"033"},
    {u"094", u"Banco FINAXIS", Nenhum, {}},
    {u"104", u"Caixa Econ. Federal", Leiaute, {}},
    {u"212", u" Banco Original S/A", Recusa, u"212"},
    {u"224", u"BANCO FIBRA", Nenhum, {}},
    {u"237", u"BRADESCO S.A.", Nenhum, {}},
    {u"246", u"ABC do Brasil", Recusa, u"246"},
    {u"275", u"Banco Real S.A.", Recusa, u"356"},
    {u"329", u"QI SCD", Nenhum, {}},
    {u"341", u"Banco Itaú S.A.", Leiaute, {}},
    {u"347", u"SUDAMERIS", Recusa, u"347", true},
    {u"356", u"Banco Real ABN AMRO", Recusa, u"356"},
    {u"399", u"HSBC", Recusa, u"399"},
    {u"409", u"UNIBANCO", Recusa, u"409"},
    {u"422", u"Banco Safra", Recusa, u"422"},
    {u"453", u"BANCO RURAL", Recusa, u"453"},
    {u"457", u"UY3", Nenhum, {}},
    {u"479", u"Bank Boston", Recusa, u"479"},
    {u"604", u"BANCO INDUSTRIAL DO BRASIL", Recusa, u"604", true},
    {u"643", u"Banco Pine S/A", Recusa, u"643"},
    {u"653", u"Banco Indusval S. A. - Voiter", Leiaute, {}},
    {u"707", u"DAYCOVAL", Nenhum, {}},
    {u"745", u"CITIBANK", Recusa, u"745"},
    {u"748", u"SICREDI", Nenhum, {}},
    {u"756", u"SICOOB", Nenhum, {}},
}};

} // namespace

const TCobDadosBanco &CobDadosBanco(QStringView codigo)
{
    for (const TCobDadosBanco &b : bancos)
        if (b.codigo == codigo)
            return b;
    // Ends the process, so no caller has to handle a missing row; a new bank class needs its row
    // here before it is first created.
    qFatal("bank %s is not in the banks table", qPrintable(codigo.toString()));
}

bool TCobBancoTabela::PublicaOperacao(TCobOperacao operacao) const
{
    switch (operacao) {
    case TCobOperacao::GetNomeBanco:
    case TCobOperacao::GetCampoLivreCodigoBarra:
    case TCobOperacao::CalcularDigitoNossoNumero:
    case TCobOperacao::FormatarBoleto:
    case TCobOperacao::LerRetorno:
    case TCobOperacao::GerarRemessa:
        // Banks that refuse files publish the file operations too, so the caller gets the refusal
        // text below and not the dispatch's message for a missing operation.
        return true;
    default:
        return false;
    }
}

bool TCobBancoTabela::GerarRemessa(TCobranca &, QStringList &) const
{
    // The refusal may name another code than the bank's own: 275 is refused as 356.
    if (m_dados.arquivos == Recusa)
        throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                            .arg(m_dados.codigoRecusa, m_dados.nome));
    // Reached for Nenhum, and for Leiaute when the bank class does not override the method; the
    // lines are left untouched.
    return false;
}

bool TCobBancoTabela::LerRetorno(TCobranca &, const QStringList &) const
{
    if (m_dados.arquivos == Recusa)
        throw Exception((m_dados.retornoRecusadoComoRemessa
                             ? QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
                             : QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2"))
                            .arg(m_dados.codigoRecusa, m_dados.nome));
    return false;
}

QString cob::DigitoRestoP(const QString &s)
{
    // Remainder 1 would give 10, hence the letter; 0 would give 11 and is written as 0; 5 gives 6.
    const int r = CobRestoModulo11(s, 7);
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(r == 0 ? 0 : 11 - r);
}

QString cob::LarguraMinima7(const QString &codigo)
{
    // The width grows with the code: 123 becomes 0000123, while nine characters keep all nine.
    return Zeros(codigo, std::max<int>(7, int(codigo.size())));
}

void cob::UsoBancoZeros7(const TCobTitulo &t, QString &AUsoBanco)
{
    const QString &uso = t.Cedente.ContaBancaria.UsoBanco;
    if (!uso.trimmed().isEmpty())
        AUsoBanco = Zeros(uso, 7);
}

QString cob::UsoBancoAparado(const TCobTitulo &t)
{
    // A blank field gives an empty text, so assigning the result clears the box, unlike
    // UsoBancoZeros7, which leaves the default.
    return t.Cedente.ContaBancaria.UsoBanco.trimmed();
}

QString cob::AnoCorrente()
{
    return CobAgora().toString(QStringLiteral("yy"));
}
