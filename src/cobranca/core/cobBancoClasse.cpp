/*
 * Keeps the process-wide list of bank classes and finds the factory for a bank code or class name.
 * The ordered list is the source, and a table indexed by three-digit code is derived from it, so
 * whatever changes the list must rebuild the table before the next lookup. The operations of the
 * base class throw, so a bank class answers what it overrides, and its PublicaOperacao has to
 * agree with those overrides because the dispatch asks it first.
 */
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobBancos.h"
#include "cobranca/core/cobTexto.h"

#include <array>
#include <utility>
#include <vector>

namespace {

struct RegisteredClass
{
    QString name;
    TCobFabricaBanco factory;
};

std::vector<RegisteredClass> &registry()
{
    // Being local to the function, the list is built on first use, so it is ready for the
    // load-time call below whatever order the units initialise in.
    static std::vector<RegisteredClass> classes = [] {
        std::vector<RegisteredClass> initial;
        for (const TCobClassePadrao &c : CobClassesPadrao())
            initial.push_back({c.nome, c.fabrica});
        return initial;
    }();
    return classes;
}

// Classes named "TCobBanco" + three digits by their code: the dispatch of
// every call looks its class up here instead of comparing names.
std::array<TCobFabricaBanco, 1000> &porCodigo()
{
    static std::array<TCobFabricaBanco, 1000> tabela{};
    return tabela;
}

int codigoDoNome(QStringView nomeClasse)
{
    static constexpr QStringView prefixo = u"TCobBanco";
    if (nomeClasse.size() != prefixo.size() + 3 || !nomeClasse.startsWith(prefixo))
        return -1;
    // TCobBanco756 goes through 7 and 75 to 756; exactly three ASCII digits keep the result within
    // 0 to 999, the bounds of the table.
    int codigo = 0;
    for (QChar c : nomeClasse.mid(prefixo.size())) {
        if (c < u'0' || c > u'9')
            return -1;
        codigo = codigo * 10 + (c.unicode() - u'0');
    }
    return codigo;
}

void refazerTabela()
{
    // Cleared first, so that a removed class leaves a null slot and not its old factory.
    porCodigo().fill(nullptr);
    // The first class of a name wins, as the search by name found it first.
    for (auto it = registry().rbegin(); it != registry().rend(); ++it)
        if (const int codigo = codigoDoNome(it->name); codigo >= 0)
            porCodigo()[codigo] = it->factory;
}

// Fill the registry when the library loads, as the per-bank units did.
[[maybe_unused]] const bool loadedAtStart = (refazerTabela(), true);

// Being noreturn lets the value-returning operations below end in this call without a return
// statement.
[[noreturn]] void notPublished(TCobOperacao operacao)
{
    throw Exception(QStringLiteral("Operação %1 não publicada").arg(CobNomeOperacao(operacao)));
}

} // namespace

QStringView CobNomeOperacao(TCobOperacao operacao)
{
    switch (operacao) {
    case TCobOperacao::GetNomeBanco: return u"GetNomeBanco";
    case TCobOperacao::GetCampoLivreCodigoBarra: return u"GetCampoLivreCodigoBarra";
    case TCobOperacao::CalcularDigitoNossoNumero: return u"CalcularDigitoNossoNumero";
    case TCobOperacao::FormatarBoleto: return u"FormatarBoleto";
    case TCobOperacao::LerRetorno: return u"LerRetorno";
    case TCobOperacao::GerarRemessa: return u"GerarRemessa";
    }
    return {};
}

bool TCobBancoClasse::Publica(QStringView nomeOperacao) const
{
    for (TCobOperacao op : {TCobOperacao::GetNomeBanco, TCobOperacao::GetCampoLivreCodigoBarra,
                            TCobOperacao::CalcularDigitoNossoNumero, TCobOperacao::FormatarBoleto,
                            TCobOperacao::LerRetorno, TCobOperacao::GerarRemessa})
        if (CobNomeOperacao(op) == nomeOperacao)
            return PublicaOperacao(op);
    return false;
}

bool TCobBancoClasse::PublicaOperacao(TCobOperacao) const { return false; }
QString TCobBancoClasse::GetNomeBanco() const { notPublished(TCobOperacao::GetNomeBanco); }
QString TCobBancoClasse::CalcularDigitoNossoNumero(const TCobTitulo &) const { notPublished(TCobOperacao::CalcularDigitoNossoNumero); }
QString TCobBancoClasse::GetCampoLivreCodigoBarra(const TCobTitulo &) const { notPublished(TCobOperacao::GetCampoLivreCodigoBarra); }
void TCobBancoClasse::FormatarBoleto(const TCobTitulo &, QString &, QString &, QString &, QString &, QString &) const { notPublished(TCobOperacao::FormatarBoleto); }
bool TCobBancoClasse::LerRetorno(TCobranca &, const QStringList &) const { notPublished(TCobOperacao::LerRetorno); }
bool TCobBancoClasse::LerRetornoLinhas(TCobranca &cobranca, TCobFonteLinhas &retorno) const
{
    // Calls the virtual LerRetorno after the last line, so a class that overrides only that method
    // serves this entry too; the whole file sits in memory meanwhile.
    QStringList linhas;
    QString linha;
    while (retorno.Proxima(linha))
        linhas << linha;
    return LerRetorno(cobranca, linhas);
}
bool TCobBancoClasse::GerarRemessa(TCobranca &, QStringList &) const { notPublished(TCobOperacao::GerarRemessa); }

void CobRegistrarClasse(const QString &nomeClasse, TCobFabricaBanco fabrica)
{
    for (RegisteredClass &c : registry())
        if (c.name == nomeClasse) {
            // Replacing in place keeps the names unique and the class's position in the
            // registration order.
            c.factory = fabrica;
            refazerTabela();
            return;
        }
    registry().push_back({nomeClasse, fabrica});
    refazerTabela();
}

void CobRemoverClasse(const QString &nomeClasse)
{
    std::erase_if(registry(), [&](const RegisteredClass &c) { return c.name == nomeClasse; });
    refazerTabela();
}

TCobFabricaBanco CobLocalizarClasseCodigo(QStringView codigo)
{
    // Codes of another length, or with a non-digit such as 7A1, cannot index the table and go
    // through the search by name.
    if (codigo.size() != 3)
        return CobLocalizarClasse(QString(u"TCobBanco" + codigo));
    int n = 0;
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return CobLocalizarClasse(QString(u"TCobBanco" + codigo));
        n = n * 10 + (c.unicode() - u'0');
    }
    return porCodigo()[n];
}

TCobFabricaBanco CobLocalizarClasse(QStringView nomeClasse)
{
    // A name ending in a three-digit code is settled by the table alone: a null slot means not
    // registered, and no search follows.
    if (const int codigo = codigoDoNome(nomeClasse); codigo >= 0)
        return porCodigo()[codigo];
    for (const RegisteredClass &c : registry())
        if (c.name == nomeClasse)
            return c.factory;
    return nullptr;
}

QStringList CobClassesRegistradas()
{
    QStringList names;
    for (const RegisteredClass &c : registry())
        names << c.name;
    return names;
}

QString CobCodigoBanco(QStringView codigo)
{
    return AjustarTexto(codigo, 3, false, u'0');
}
