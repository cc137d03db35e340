/*
 * Keeps a title in a single block of memory that holds only what differs from a newly made title,
 * and writes it back into a full one. The function percorrer visits the fields in a fixed order
 * and hands each to a visitor: TPadroes collects a new title's values, TCobGravadorCompacto
 * gathers the differences, TCobLeitorCompacto restores them. A field's position in the walk is
 * also its bit in the presence masks, so the three depend on the same order. The beneficiary's
 * texts stay outside the block, shared by successive copies when equal.
 */
#include "cobranca/core/cobTituloCompacto.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Every field TCobTitulo::Assign carries over, in one fixed order, for the
// title being kept (const) and for the one being filled.
template <class V, class Pessoa>
void percorrerPessoa(V &v, Pessoa &p)
{
    // Only a visitor that has PularPessoa may pass over a person. When it answers true it must
    // have moved its own counters as far as the full visit would, or the fields after this person
    // get the wrong positions.
    if constexpr (requires { v.PularPessoa(p); }) {
        if (v.PularPessoa(p))
            return;
    }
    v.Escalar(p.TipoInscricao);
    v.Texto(p.NumeroCPFCGC);
    v.Texto(p.Nome);
    v.Texto(p.EnderecoCedente);
    v.Texto(p.RazaoSocial);
    auto &e = p.Endereco;
    v.Texto(e.Rua);
    v.Texto(e.Numero);
    v.Texto(e.Complemento);
    v.Texto(e.Bairro);
    v.Texto(e.Cidade);
    v.Texto(e.Estado);
    v.Texto(e.CEP);
    v.Texto(e.EMail);
    auto &c = p.ContaBancaria;
    // The code has its own visitor call because it is private to TCobBanco: it is read through
    // Codigo and can be written back only through SetCodigo.
    v.Banco(c.Banco);
    v.Texto(c.CodigoAgencia);
    v.Texto(c.DigitoAgencia);
    v.Texto(c.PostoAgencia);
    v.Texto(c.NumeroConta);
    v.Texto(c.DigitoConta);
    v.Texto(c.NomeCliente);
    v.Texto(c.TipoConta);
    v.Texto(c.UsoBanco);
    v.Texto(c.TipoContrato);
    v.Texto(c.NumeroContrato);
    v.Texto(c.DigitoContrato);
}

// Texts, dates, values and scalars are counted separately, so order matters only within each kind.
// A new field needs just its line here to be both kept and restored, provided the limits below
// still have room.
template <class V, class Titulo>
void percorrer(V &v, Titulo &t)
{
    v.Texto(t.OcorrenciaOriginal);
    v.Texto(t.MotivoRejeicaoComando);
    v.Texto(t.LocalPagamento);
    v.Texto(t.SeuNumero);
    v.Texto(t.NossoNumero);
    v.Texto(t.NumeroDocumento);
    v.Texto(t.Carteira);
    v.Texto(t.Parcela);
    // The beneficiary's texts: the same on every record of a file.
    v.Cedente(true);
    percorrerPessoa(v, t.Cedente);
    v.Texto(t.Cedente.CodigoConvenio);
    v.Texto(t.Cedente.CodigoCedente);
    v.Texto(t.Cedente.DigitoCodigoCedente);
    v.Texto(t.Cedente.LinhaDigitavelRecibPagador);
    // Ends the shared texts. The flag concerns texts alone: the beneficiary's scalars,
    // TipoInscricao above and Cedente7posicoes below, are kept in each copy.
    v.Cedente(false);
    v.Escalar(t.Cedente.Cedente7posicoes);
    percorrerPessoa(v, t.Sacado);
    percorrerPessoa(v, t.SacadoAvalista);

    v.Escalar(t.TipoOcorrencia);
    v.Escalar(t.AceiteDocumento);
    v.Escalar(t.ImprimeComprovanteEntrega);
    v.Escalar(t.ImprimeFichaRegistro);
    v.Escalar(t.EspecieDocumento);
    v.Escalar(t.EmissaoBoleto);
    v.Escalar(t.TipoIdentificadorBoleto);
    v.Escalar(t.CobrancaRegistrada);
    v.Escalar(t.GeraObsevacaoPadraoVariaveis);

    v.Data(t.DataProcessamento);
    v.Data(t.DataDocumento);
    v.Data(t.DataVencimento);
    v.Data(t.DataOcorrencia);
    v.Data(t.DataCredito);
    v.Data(t.DataAbatimento);
    v.Data(t.DataDesconto);
    v.Data(t.DataMoraJuros);
    v.Data(t.DataProtesto);
    v.Data(t.DataBaixa);

    v.Valor(t.ValorDocumento);
    v.Valor(t.ValorDespesaCobranca);
    v.Valor(t.ValorAbatimento);
    v.Valor(t.ValorDesconto);
    v.Valor(t.ValorMoraJuros);
    v.Valor(t.ValorIOF);
    v.Valor(t.ValorOutrasDespesas);
    v.Valor(t.ValorOutrosCreditos);
    v.Valor(t.DescontoAbatimento);
    v.Valor(t.ValorCobrado);

    v.Instrucoes(t.Instrucoes);
}

// The masks set these limits: two 64-bit words for texts, 16 bits for each other kind. The walk
// visits 84 texts (28 of them the beneficiary's), 10 dates, 10 values and 13 scalars.
constexpr int maxTextos = 128, maxDatas = 16, maxValores = 16, maxEscalares = 16, maxTextosCedente = 32;

// A new title's fields, in the walk's order.
struct TPadroes
{
    std::vector<QString> textos;
    std::vector<QDateTime> datas;
    std::vector<Currency> valores;
    std::vector<std::int32_t> escalares;
    QStringList instrucoes;
    // Bits of the texts and dates that a new title holds null.
    std::array<std::uint64_t, 2> textosNulos{};
    std::uint16_t datasNulas = 0;
    // From each text on, how many in a row a new title holds null.
    std::array<std::uint8_t, maxTextos> nulosSeguidos{};

    void Texto(const QString &x) { textos.push_back(x); }
    void Banco(const TCobBanco &b) { textos.push_back(b.Codigo()); }
    void Data(const QDateTime &x) { datas.push_back(x); }
    void Valor(Currency x) { valores.push_back(x); }
    template <class E>
    void Escalar(const E &x)
    {
        escalares.push_back(std::int32_t(x));
    }
    void Instrucoes(const QStringList &x) { instrucoes = x; }
    // Nothing is set apart here: the beneficiary's texts are collected like the others, so
    // positions agree with those the writer and the reader count.
    void Cedente(bool) {}
};

// Whether a person's texts are all null, and how many the walk visits.
struct TTextosNulos
{
    bool nulos = true;
    int n = 0;
    Q_ALWAYS_INLINE void Texto(const QString &x)
    {
        nulos = nulos && x.isNull();
        ++n;
    }
    void Banco(const TCobBanco &b) { Texto(b.Codigo()); }
    template <class E>
    void Escalar(const E &)
    {
    }
};

const TPadroes &padroes()
{
    // Built on first use and shared from then on; it is not changed afterwards.
    static const TPadroes p = [] {
        const TCobTitulo novo;
        TPadroes colhidos;
        percorrer(colhidos, novo);
        for (std::size_t i = 0; i < colhidos.textos.size(); ++i)
            if (colhidos.textos[i].isNull())
                colhidos.textosNulos[i / 64] |= std::uint64_t(1) << (i % 64);
        for (std::size_t i = 0; i < colhidos.datas.size(); ++i)
            if (colhidos.datas[i].isNull())
                colhidos.datasNulas |= std::uint16_t(1u << i);
        // Goes backwards so that each run can add to the one after it. In a new title only
        // LocalPagamento, text 2, is not null, so the runs begin 2, 1, 0, and text 3 starts a run
        // of 81.
        for (std::size_t i = colhidos.textos.size(); i-- > 0;)
            if (colhidos.textos[i].isNull())
                colhidos.nulosSeguidos[i] = std::uint8_t(std::min(255, 1 + (i + 1 < colhidos.textos.size() ? colhidos.nulosSeguidos[i + 1] : 0)));
        Q_ASSERT(colhidos.textos.size() <= maxTextos && colhidos.datas.size() <= maxDatas
                 && colhidos.valores.size() <= maxValores && colhidos.escalares.size() <= maxEscalares);
        return colhidos;
    }();
    return p;
}

// Null and empty are told apart, as a copy keeps them apart.
Q_ALWAYS_INLINE bool mesmoTexto(const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Texts that share the same data are equal without comparing characters.
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

// The beneficiary's texts of a run of titles, in the walk's order, shared
// by the compact copies of the run.
struct TCobTextosCedente
{
    std::vector<QString> textos;
};

namespace {

constexpr std::size_t tamanhoCabeca = (sizeof(TCobTituloCompacto) + alignof(QDateTime) - 1) / alignof(QDateTime) * alignof(QDateTime);
// The sections follow one another without padding: dates, values, scalars, text lengths,
// characters. These conditions ensure that the end of each section is aligned well enough for the
// next.
static_assert(alignof(Currency) <= alignof(QDateTime) && sizeof(QDateTime) % alignof(Currency) == 0);
static_assert(sizeof(Currency) % alignof(std::int32_t) == 0 && alignof(std::int32_t) % alignof(char16_t) == 0);

} // namespace

QDateTime *TCobTituloCompacto::datas() const
{
    return reinterpret_cast<QDateTime *>(reinterpret_cast<char *>(const_cast<TCobTituloCompacto *>(this)) + tamanhoCabeca);
}

Currency *TCobTituloCompacto::valores() const
{
    // Each section's address is the previous one's plus its count, so the counts before a section
    // must be final before its address is asked for.
    return reinterpret_cast<Currency *>(datas() + m_nDatas);
}

std::int32_t *TCobTituloCompacto::escalares() const
{
    return reinterpret_cast<std::int32_t *>(valores() + m_nValores);
}

std::int32_t *TCobTituloCompacto::tamanhos() const
{
    return escalares() + m_nEscalares;
}

char *TCobTituloCompacto::caracteres() const
{
    return reinterpret_cast<char *>(tamanhos() + m_nTextos);
}

void TCobTituloCompacto::TLiberar::operator()(TCobTituloCompacto *c) const
{
    // The dates go first, while the object that locates them still stands, and m_naArena is read
    // before the destructor ends its life. Memory from an arena is not freed here but with the
    // arena's blocks, so the arena has to outlive its copies.
    std::destroy_n(c->datas(), c->m_nDatas);
    const bool naArena = c->m_naArena;
    c->~TCobTituloCompacto();
    if (!naArena)
        ::operator delete(c);
}

void *TCobTituloCompacto::TArena::Reservar(std::size_t tamanho)
{
    // Blocks of 64 KiB (below the size the allocator maps apart, so a list
    // made again reuses the pages), a larger copy in a block of its own.
    constexpr std::size_t bloco = 64 * 1024, alinhamento = alignof(std::max_align_t);
    // Rounded up so that the next copy starts aligned too: with an alignment of 16, 100 bytes take
    // 112.
    tamanho = (tamanho + alinhamento - 1) / alinhamento * alinhamento;
    // What is left of the current block is given up when the request doesn't fit. Earlier blocks
    // stay in m_blocos, so copies already handed out don't move.
    if (tamanho > m_resto) {
        const std::size_t novo = std::max(bloco, tamanho);
        m_blocos.push_back(std::make_unique_for_overwrite<char[]>(novo));
        m_livre = m_blocos.back().get();
        m_resto = novo;
    }
    void *p = m_livre;
    m_livre += tamanho;
    m_resto -= tamanho;
    return p;
}

// Gathers what differs from a new title, then keeps it.
struct TCobGravadorCompacto
{
    const TPadroes &p = padroes();
    std::array<std::uint64_t, 2> textosPresentes{};
    std::uint16_t datasPresentes = 0, valoresPresentes = 0, escalaresPresentes = 0;
    std::int32_t escalares[maxEscalares];
    const QStringList *instrucoes = nullptr;
    bool noCedente = false;
    const QString *cedente[maxTextosCedente];
    int nCedente = 0;
    // Texts and dates are only pointed at, inside the title being walked, which must stay alive
    // and unchanged until Guardar has copied them.
    const QString *textos[maxTextos];
    const QDateTime *datas[maxDatas];
    Currency valores[maxValores];
    int nTextos = 0, nDatas = 0, nValores = 0, nEscalares = 0;
    int iTexto = 0, iData = 0, iValor = 0, iEscalar = 0;

    // Called for every field of every title kept: inline, and a null text
    // (most of a return's) is told from a new title's by a bit.
    Q_ALWAYS_INLINE void Texto(const QString &x)
    {
        if (noCedente) {
            Q_ASSERT(nCedente < maxTextosCedente);
            cedente[nCedente++] = &x;
        } else if (x.isNull() ? !(p.textosNulos[iTexto / 64] >> (iTexto % 64) & 1) : !mesmoTexto(x, p.textos[iTexto])) {
            textosPresentes[iTexto / 64] |= std::uint64_t(1) << (iTexto % 64);
            textos[nTextos++] = &x;
        }
        // Advances for the beneficiary's texts as well, so that the payer's first text is number
        // 36 here and in padroes alike.
        ++iTexto;
    }
    void Banco(const TCobBanco &b) { Texto(b.Codigo()); }
    Q_ALWAYS_INLINE void Data(const QDateTime &x)
    {
        // A date is left out only when it is null here and in a new title.
        if (!(p.datasNulas >> iData & 1 && x.isNull())) {
            datasPresentes |= std::uint16_t(1u << iData);
            datas[nDatas++] = &x;
        }
        ++iData;
    }
    Q_ALWAYS_INLINE void Valor(Currency x)
    {
        if (x != p.valores[iValor]) {
            valoresPresentes |= std::uint16_t(1u << iValor);
            valores[nValores++] = x;
        }
        ++iValor;
    }
    template <class E>
    Q_ALWAYS_INLINE void Escalar(const E &x)
    {
        if (std::int32_t(x) != p.escalares[std::size_t(iEscalar)]) {
            escalaresPresentes |= std::uint16_t(1u << iEscalar);
            escalares[nEscalares++] = std::int32_t(x);
        }
        ++iEscalar;
    }
    void Instrucoes(const QStringList &x) { instrucoes = &x; }
    void Cedente(bool dentro) { noCedente = dentro; }
    // A party (the payer's guarantor, mostly) whose texts are all null where
    // a new title's are too adds only its kind of inscription: its texts are
    // passed over in one step.
    template <class Pessoa>
    Q_ALWAYS_INLINE bool PularPessoa(const Pessoa &pessoa)
    {
        // The beneficiary's texts are all needed for comparing and sharing, even null ones.
        if (noCedente)
            return false;
        TTextosNulos nulos;
        percorrerPessoa(nulos, pessoa);
        // A person has 24 texts. The payer starts at text 36 with a run of 48 nulls and the
        // guarantor at 60 with a run of 24, so both can be passed over.
        if (!nulos.nulos || p.nulosSeguidos[std::size_t(iTexto)] < nulos.n)
            return false;
        // Leaves the counters where the full visit would: one scalar and 24 texts further on. A
        // person has no dates or values.
        Escalar(pessoa.TipoInscricao);
        iTexto += nulos.n;
        return true;
    }

    // The previous title's beneficiary texts when they are these, else new ones.
    std::shared_ptr<const TCobTextosCedente> textosCedente(const TCobTituloCompacto *anterior) const
    {
        // The sizes are compared first, as std::equal reads as many texts from the previous title
        // as were gathered here. Null and empty count as different here too.
        if (anterior && anterior->m_cedente && anterior->m_cedente->textos.size() == std::size_t(nCedente)
            && std::equal(cedente, cedente + nCedente, anterior->m_cedente->textos.begin(),
                          [](const QString *a, const QString &b) { return mesmoTexto(*a, b); }))
            return anterior->m_cedente;
        auto novos = std::make_shared<TCobTextosCedente>();
        novos->textos.reserve(std::size_t(nCedente));
        for (int i = 0; i < nCedente; ++i)
            novos->textos.push_back(*cedente[i]);
        return novos;
    }

    TCobTituloCompacto::TPonteiro Guardar(const TCobTituloCompacto *anterior, TCobTituloCompacto::TArena *arena) const
    {
        // Texts of Latin-1 characters (a return's, nearly always) take a byte
        // a character: the fewer pages a return's titles touch, the faster it reads.
        qsizetype nCaracteres = 0;
        bool latin1 = true;
        for (int i = 0; i < nTextos; ++i) {
            nCaracteres += textos[i]->size();
            // One text with a character above U+00FF makes all texts of this copy take two bytes a
            // character.
            latin1 = latin1 && QtPrivate::isLatin1(QStringView(*textos[i]));
        }
        // Must match the sections exactly. Three texts of 20 characters in all take 12 bytes of
        // lengths plus 20 of characters, or 40 when not Latin-1.
        const std::size_t tamanho = tamanhoCabeca + nDatas * sizeof(QDateTime) + nValores * sizeof(Currency)
                                    + (nEscalares + nTextos) * sizeof(std::int32_t)
                                    + std::size_t(nCaracteres) * (latin1 ? 1 : sizeof(char16_t));
        TCobTituloCompacto::TPonteiro c(new (arena ? arena->Reservar(tamanho) : ::operator new(tamanho)) TCobTituloCompacto);
        // Set at once, because TLiberar reads it to decide whether to free the memory if a later
        // step throws.
        c->m_naArena = arena != nullptr;
        c->m_textosPresentes = textosPresentes;
        c->m_datasPresentes = datasPresentes;
        c->m_valoresPresentes = valoresPresentes;
        c->m_escalaresPresentes = escalaresPresentes;
        if (*instrucoes != p.instrucoes)
            c->m_instrucoes = std::make_unique<QStringList>(*instrucoes);
        c->m_cedente = textosCedente(anterior);
        // Counted as they are built, so a release midway frees what stands.
        for (QDateTime *d = c->datas(); c->m_nDatas < nDatas; ++c->m_nDatas)
            new (d + c->m_nDatas) QDateTime(*datas[c->m_nDatas]);
        // Each count is set before the next section is addressed, because escalares, tamanhos and
        // caracteres add up the counts before them.
        c->m_nValores = std::uint8_t(nValores);
        std::uninitialized_copy_n(valores, nValores, c->valores());
        c->m_nEscalares = std::uint8_t(nEscalares);
        std::copy_n(escalares, nEscalares, c->escalares());
        c->m_nTextos = std::uint8_t(nTextos);
        c->m_latin1 = latin1;
        std::int32_t *tamanhos = c->tamanhos();
        char *caracteres = c->caracteres();
        for (int i = 0; i < nTextos; ++i) {
            const QString &t = *textos[i];
            // -1 marks a null text and 0 an empty one. A null is kept where a new title has a
            // text, as when LocalPagamento was set to null.
            tamanhos[i] = t.isNull() ? std::int32_t(-1) : std::int32_t(t.size());
            if (latin1) {
                for (QChar ch : t)
                    *caracteres++ = char(ch.unicode());
            } else {
                std::memcpy(caracteres, t.constData(), std::size_t(t.size()) * sizeof(char16_t));
                caracteres += t.size() * qsizetype(sizeof(char16_t));
            }
        }
        return c;
    }
};

// Writes the kept fields back, a new title's where none was kept.
struct TCobLeitorCompacto
{
    // The pointers start at each section and move one element on for each bit found set, so a
    // reader serves a single walk.
    explicit TCobLeitorCompacto(const TCobTituloCompacto &compacto)
        : c(compacto), datas(compacto.datas()), valores(compacto.valores()), escalares(compacto.escalares()),
          tamanhos(compacto.tamanhos()), caracteres(compacto.caracteres())
    {
    }

    const TCobTituloCompacto &c;
    const QDateTime *datas;
    const Currency *valores;
    const std::int32_t *escalares;
    const std::int32_t *tamanhos;
    const char *caracteres;
    const TPadroes &p = padroes();
    int iTexto = 0, iData = 0, iValor = 0, iEscalar = 0;
    bool noCedente = false;
    std::size_t iCedente = 0;

    QString proximoTexto()
    {
        if (noCedente) {
            // The text's position moves on although its mask bit isn't looked at, so that the
            // payer's texts find their own bits.
            ++iTexto;
            return c.m_cedente->textos.at(iCedente++);
        }
        const bool presente = c.m_textosPresentes[iTexto / 64] >> (iTexto % 64) & 1;
        if (!presente)
            return p.textos[iTexto++];
        ++iTexto;
        // Lengths exist only for the kept texts, so this pointer moves only past the test above.
        const std::int32_t n = *tamanhos++;
        if (n < 0)
            return QString();
        if (c.m_latin1) {
            QString texto = QString::fromLatin1(caracteres, n);
            caracteres += n;
            return texto;
        }
        QString texto(reinterpret_cast<const QChar *>(caracteres), n);
        caracteres += n * qsizetype(sizeof(char16_t));
        return texto;
    }
    void Texto(QString &x) { x = proximoTexto(); }
    void Banco(TCobBanco &b) { b.SetCodigo(proximoTexto()); }
    void Data(QDateTime &x)
    {
        x = c.m_datasPresentes >> iData & 1 ? *datas++ : p.datas[iData];
        ++iData;
    }
    void Valor(Currency &x)
    {
        x = c.m_valoresPresentes >> iValor & 1 ? *valores++ : p.valores[iValor];
        ++iValor;
    }
    template <class E>
    void Escalar(E &x)
    {
        x = E(c.m_escalaresPresentes >> iEscalar & 1 ? *escalares++ : p.escalares[std::size_t(iEscalar)]);
        ++iEscalar;
    }
    // The list is replaced in either case, so instructions the target held before don't remain.
    void Instrucoes(QStringList &x) { x = c.m_instrucoes ? *c.m_instrucoes : p.instrucoes; }
    void Cedente(bool dentro) { noCedente = dentro; }
};

// Without an arena the copy gets memory of its own; without a previous copy the beneficiary's
// texts are always new. Walk and Guardar run back to back, and the result holds no pointers to the
// source title.
TCobTituloCompacto::TPonteiro TCobTituloCompacto::Criar(const TCobTitulo &origem, const TCobTituloCompacto *anterior,
                                                        TArena *arena)
{
    TCobGravadorCompacto gravador;
    percorrer(gravador, origem);
    return gravador.Guardar(anterior, arena);
}

// Overwrites every field of the walk, with a new title's value where none was kept. Fields the
// walk doesn't visit, such as DataJuliana and ChaveASBACE, keep what the target had.
void TCobTituloCompacto::Preencher(TCobTitulo &destino) const
{
    TCobLeitorCompacto leitor(*this);
    percorrer(leitor, destino);
}
