/*
 * Runs one registered test class, picked by the first argument. Static initializers of the test
 * files fill the map before main searches it; a missing or unknown name prints the sorted names to
 * stderr and returns 2.
 */
#include "support/TestesAgrupados.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// A function-local static, so it exists even when another file's initializer registers before this
// file's globals are ready.
std::map<std::string, TestesAgrupados::Principal> &registro()
{
    static std::map<std::string, TestesAgrupados::Principal> testes;
    return testes;
}

std::string nomeDoArquivo(const char *arquivo)
{
    std::string nome(arquivo);
    if (const auto barra = nome.find_last_of('/'); barra != std::string::npos)
        nome.erase(0, barra + 1);
    if (const auto ponto = nome.find_last_of('.'); ponto != std::string::npos)
        nome.erase(ponto);
    return nome;
}

void listar(FILE *saida)
{
    for (const auto &[nome, principal] : registro())
        std::fprintf(saida, "%s\n", nome.c_str());
}

} // namespace

bool TestesAgrupados::registrar(const char *arquivo, Principal principal)
{
    // A second file with the same base name replaces the first.
    registro()[nomeDoArquivo(arquivo)] = principal;
    return true;
}

// `programa tst_nome [argumentos de QtTest]`; without a name, the list.
int main(int argc, char *argv[])
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "uso: %s <teste> [argumentos do QtTest]\ntestes:\n", argv[0]);
        listar(stderr);
        return 2;
    }
    const auto teste = registro().find(argv[1]);
    if (teste == registro().end()) {
        std::fprintf(stderr, "teste desconhecido: %s\n", argv[1]);
        listar(stderr);
        return 2;
    }
    // QtTest sees the program and its own arguments, as when the test had its own program.
    argv[1] = argv[0];
    // With "prog tst_x -v2", argc 3 becomes 2 and the test sees "prog -v2".
    return teste->second(argc - 1, argv + 1);
}
