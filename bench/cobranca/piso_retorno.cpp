// The floor of the return reading: a plain fixed-width loop, in standard
// C++ alone, over a bank 341 CNAB 400 return, doing what the engine's reader
// does with each record and no more: the header's checks, then for each
// detail line its length, the beneficiary's, the title's and the payer's
// fields (texts as they stand, the payer's name trimmed, numbers and amounts
// as integers, the credit date as day, month and year), kept in a list.
//
//   cobranca_piso_retorno FILE K   FILE read K times
//
// Exits 1 on a wrong header, a detail of another length or a lost record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Registro
{
    int tipoInscricao = 0;
    std::string inscricao, agencia, conta, digito, seuNumero, nossoNumero, carteira, pagador;
    int ocorrencia = 0, especie = 0;
    std::int64_t valores[7] = {};
    int dia = 0, mes = 0, ano = 0;
};

[[noreturn]] void falha(const char *texto)
{
    std::fprintf(stderr, "cobranca_piso_retorno: %s\n", texto);
    std::exit(1);
}

// Positions de..ate, 1-based, both included.
std::string_view campo(std::string_view linha, int de, int ate) { return linha.substr(size_t(de - 1), size_t(ate - de + 1)); }

std::int64_t numero(std::string_view c)
{
    while (!c.empty() && c.front() == ' ')
        c.remove_prefix(1);
    while (!c.empty() && c.back() == ' ')
        c.remove_suffix(1);
    if (c.empty())
        falha("empty number");
    std::int64_t v = 0;
    for (char ch : c) {
        if (ch < '0' || ch > '9')
            falha("not a number");
        v = v * 10 + (ch - '0');
    }
    return v;
}

std::string aparado(std::string_view c)
{
    while (!c.empty() && c.front() == ' ')
        c.remove_prefix(1);
    while (!c.empty() && c.back() == ' ')
        c.remove_suffix(1);
    return std::string(c);
}

void detalhe(std::string_view l, Registro &r)
{
    r.tipoInscricao = int(numero(campo(l, 2, 3)));
    r.inscricao = campo(l, 4, 17);
    r.agencia = campo(l, 18, 21);
    r.conta = campo(l, 24, 28);
    r.digito = campo(l, 29, 29);
    r.seuNumero = campo(l, 38, 62);
    r.nossoNumero = campo(l, 63, 70);
    r.carteira = campo(l, 83, 85);
    r.ocorrencia = int(numero(campo(l, 109, 110)));
    r.especie = int(numero(campo(l, 174, 175)));
    const int inicios[7] = {153, 176, 215, 228, 241, 267, 280};
    for (int i = 0; i < 7; ++i)
        r.valores[i] = numero(campo(l, inicios[i], inicios[i] + 12));
    const std::string_view data = campo(l, 296, 301);
    r.dia = int(numero(data.substr(0, 2)));
    r.mes = int(numero(data.substr(2, 2)));
    r.ano = int(numero(data.substr(4, 2)));
    r.ano += r.ano <= 69 ? 2000 : 1900;
    r.pagador = aparado(campo(l, 325, 354));
}

size_t ler(const char *caminho)
{
    std::FILE *f = std::fopen(caminho, "rb");
    if (!f)
        falha("cannot open the file");
    std::vector<Registro> registros;
    std::vector<char> bloco(1 << 16);
    std::string pendente, anterior;
    bool temAnterior = false;
    int numeroLinha = 0;
    // A line is taken once the next one is there: the last is the trailer.
    const auto linha = [&](std::string_view l) {
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        ++numeroLinha;
        if (numeroLinha == 1) {
            if (l.size() != 400 || l.substr(0, 19) != "02RETORNO01COBRANCA" || l.substr(76, 3) != "341")
                falha("not a bank 341 return");
            return;
        }
        if (temAnterior && !anterior.empty() && anterior[0] == '1') {
            if (anterior.size() != 400)
                falha("a detail of another length");
            detalhe(anterior, registros.emplace_back());
        }
        anterior.assign(l);
        temAnterior = true;
    };
    for (size_t n; (n = std::fread(bloco.data(), 1, bloco.size(), f)) > 0;) {
        std::string_view resto(bloco.data(), n);
        for (size_t fim; (fim = resto.find('\n')) != std::string_view::npos; resto.remove_prefix(fim + 1)) {
            if (pendente.empty()) {
                linha(resto.substr(0, fim));
            } else {
                pendente.append(resto.substr(0, fim));
                linha(pendente);
                pendente.clear();
            }
        }
        pendente.append(resto);
    }
    if (!pendente.empty())
        linha(pendente);
    std::fclose(f);
    return registros.size();
}

} // namespace

int main(int argc, char **argv)
{
    const int k = argc == 3 ? std::atoi(argv[2]) : 0;
    if (k <= 0)
        falha("usage: FILE K");
    std::FILE *f = std::fopen(argv[1], "rb");
    if (!f)
        falha("cannot open the file");
    std::fseek(f, 0, SEEK_END);
    const long linhas = std::ftell(f) / 402;
    std::fclose(f);
    size_t total = 0;
    for (int i = 0; i < k; ++i)
        total += ler(argv[1]);
    if (long(total) != k * (linhas - 2))
        falha("lost records");
    return 0;
}
