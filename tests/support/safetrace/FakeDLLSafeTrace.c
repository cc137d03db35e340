/* The traceability service's sender library as the tests and the demo see
 * it: envioXML appends the four arguments of each call, as the bytes it
 * received, to the file named by KALDO_FAKE_SAFETRACE_LOG (each as its
 * length in decimal, ":", the bytes and a line break), and answers the first
 * line of the file named by KALDO_FAKE_SAFETRACE_ROTEIRO, which it removes
 * from the file; without a line left the answer is "OK". The reply stays the
 * library's, as the real one's does. Built without FAKE_SAFETRACE_COM_ENVIO
 * the library lacks the export. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORTA __attribute__((visibility("default")))

#ifdef FAKE_SAFETRACE_COM_ENVIO

static char resposta[4096];

static void registra(FILE *log, const char *texto)
{
    size_t n = strlen(texto);
    fprintf(log, "%zu:", n);
    fwrite(texto, 1, n, log);
    fputc('\n', log);
}

static long tamanho(FILE *f)
{
    long n;
    if (fseek(f, 0, SEEK_END) != 0)
        return -1;
    n = ftell(f);
    rewind(f);
    return n;
}

/* The first line of the script (without its line break) goes to resposta;
 * the rest is written back. */
static int proximaResposta(const char *roteiro)
{
    FILE *f = fopen(roteiro, "rb");
    long n;
    char *conteudo;
    char *fim;
    size_t linha;
    if (!f)
        return 0;
    n = tamanho(f);
    if (n <= 0) {
        fclose(f);
        return 0;
    }
    conteudo = malloc((size_t)n + 1);
    if (!conteudo || fread(conteudo, 1, (size_t)n, f) != (size_t)n) {
        free(conteudo);
        fclose(f);
        return 0;
    }
    fclose(f);
    conteudo[n] = '\0';
    fim = memchr(conteudo, '\n', (size_t)n);
    linha = fim ? (size_t)(fim - conteudo) : (size_t)n;
    if (linha >= sizeof resposta)
        linha = sizeof resposta - 1;
    memcpy(resposta, conteudo, linha);
    resposta[linha] = '\0';
    f = fopen(roteiro, "wb");
    if (f) {
        if (fim)
            fwrite(fim + 1, 1, (size_t)(conteudo + n - (fim + 1)), f);
        fclose(f);
    }
    free(conteudo);
    return 1;
}

EXPORTA const char *envioXML(const char *url, const char *documento, const char *usuario, const char *senha)
{
    const char *arquivoLog = getenv("KALDO_FAKE_SAFETRACE_LOG");
    const char *roteiro = getenv("KALDO_FAKE_SAFETRACE_ROTEIRO");
    if (arquivoLog && *arquivoLog) {
        FILE *log = fopen(arquivoLog, "ab");
        if (log) {
            registra(log, url);
            registra(log, documento);
            registra(log, usuario);
            registra(log, senha);
            fclose(log);
        }
    }
    if (!roteiro || !*roteiro || !proximaResposta(roteiro))
        strcpy(resposta, "OK");
    return resposta;
}

#else

/* Loads, but answers nothing the caller looks for. */
EXPORTA int versaoBiblioteca(void)
{
    return 1;
}

#endif
