// libFuzzer target of the return readers, through the batch.
// Built and run by scripts/fuzz-retorno [seconds], which files what it finds
// under data/corpus_retorno for the replay test.
#include "cobFuzzRetorno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CobLerRetornoDeBytes(data, size);
    return 0;
}
