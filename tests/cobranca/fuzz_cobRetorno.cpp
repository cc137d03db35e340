// libFuzzer target of the return readers, through the batch.
// Run: cobranca_fuzz_retorno -max_total_time=300 <new-corpus-dir> tests/cobranca/data tests/cobranca/data/corpus_retorno
#include "cobFuzzRetorno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CobLerRetornoDeBytes(data, size);
    return 0;
}
