#include "support/obstack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace tern {
namespace {

TEST(Obstack, FinishedObjectsAreAlignedAndStable) {
  obstack ob;
  ob.begin();
  ob.grow("abc", 3);
  char* first = static_cast<char*>(ob.finish());
  ob.grow1('x');
  char* second = static_cast<char*>(ob.finish());
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(second) % 8);
  EXPECT_EQ(first + 8, second);
  EXPECT_EQ(0, memcmp(first, "abc", 3));
}

TEST(Obstack, OverflowMovesObjectAndReleasesOnlyChunk) {
  obstack ob;
  ob.begin();
  obstack_chunk* original = ob.chunk;
  std::string big(4000, 'a');
  ob.grow(big.data(), big.size());
  ob.grow(std::string(200, 'b').data(), 200);
  EXPECT_NE(original, ob.chunk);
  EXPECT_EQ(nullptr, ob.chunk->prev);  // the first chunk held only this object
  EXPECT_EQ(4800, ob.chunk->limit - reinterpret_cast<char*>(ob.chunk));
  EXPECT_EQ(4200u, ob.object_size());
  EXPECT_EQ('a', ob.base()[3999]);
  EXPECT_EQ('b', ob.base()[4000]);
}

TEST(Obstack, OverflowKeepsChunkWithEarlierObjects) {
  obstack ob;
  ob.begin();
  char* kept = ob.copy0("keep", 4);
  obstack_chunk* original = ob.chunk;
  std::string big(5000, 'z');
  ob.grow(big.data(), big.size());
  EXPECT_EQ(original, ob.chunk->prev);
  EXPECT_STREQ("keep", kept);
}

// Released objects give their chunks back and their room is used again; what came before
// the mark stays. Marks at the start of a chunk and after earlier objects.
TEST(Obstack, ReleaseFreesEverythingSinceTheMark) {
  for (bool earlier : {false, true}) {
    obstack ob;
    ob.begin();
    char* kept = earlier ? ob.copy0("keep", 4) : nullptr;
    obstack_chunk* original = ob.chunk;
    char* mark = ob.mark();
    std::string big(5000, 'q');  // more than a chunk: the first one outgrows the marked chunk
    for (int round = 0; round < 3; round++) {
      for (int i = 0; i < 10; i++)
        ob.copy0(big.data(), big.size());
      ob.grow("pending", 7);
      ob.release(mark);
      EXPECT_EQ(original, ob.chunk) << earlier;
      EXPECT_EQ(0u, ob.object_size());
      EXPECT_EQ(mark, ob.copy0("next", 4)) << earlier;
      ob.release(mark);
    }
    if (kept)
      EXPECT_STREQ("keep", kept);
  }
}

}  // namespace
}  // namespace tern
