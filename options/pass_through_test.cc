/*
 * Checks how comma-joined arguments are split and that stored options are independent copies.
 * Pieces are collected through the assembler list or the input records and compared in order, with
 * empty pieces expected wherever a comma has nothing beside it.
 */
#include "options/pass_through.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/option_test_support.h"

namespace tern {
namespace {

std::vector<std::string> texts(const std::vector<const char*>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

TEST(PassThrough, CommaPiecesKeepEmptyOnes) {
  struct row {
    const char* arg;
    std::vector<std::string> pieces;
  } rows[] = {
      {"-Wa,-alh,-L", {"-alh", "-L"}}, {"-Wa,", {""}},      {"-Wa,a,,b", {"a", "", "b"}},
      {"-Wa,x,", {"x", ""}},           {"-Wa,,", {"", ""}}, {"-Wp,-DX=1,-C", {"-DX=1", "-C"}},
  };
  for (const row& r : rows) {
    // A fresh context for each row, since the lists only grow and would carry over earlier pieces.
    option_parts ctx;
    // The "-Wp," row goes through the assembler function as well: the splitter skips the prefix
    // without looking at it, and the add function alone picks the list.
    add_comma_pieces(ctx.options, r.arg, add_assembler_option);
    EXPECT_EQ(r.pieces, texts(ctx.opts.assembler_options)) << r.arg;
  }
}

TEST(PassThrough, LinkerPiecesBecomeLinkerInputs) {
  struct row {
    const char* arg;
    std::vector<std::string> names;
  } rows[] = {
      {"-Wl,-Map,out.map", {"-Map", "out.map"}},
      {"-Wl,", {""}},
      {"-Wl,a,,b,", {"a", "", "b", ""}},
  };
  for (const row& r : rows) {
    option_parts ctx;
    add_linker_input_pieces(ctx.options, r.arg);
    std::vector<std::string> names;
    for (const infile& f : ctx.opts.infiles) {
      names.push_back(f.name);
      EXPECT_STREQ("*", f.language);
    }
    EXPECT_EQ(r.names, names) << r.arg;
    // The separate count has to agree with the number of records.
    EXPECT_EQ(static_cast<int>(r.names.size()), ctx.opts.n_infiles);
  }
}

TEST(PassThrough, OptionsAreCopiesOfTheGivenLength) {
  option_parts ctx;
  std::string text = "--help,rest";
  // Six bytes take "--help" out of "--help,rest", and a length of 0 still adds an entry, the empty
  // text.
  add_linker_option(ctx.options, text.data(), 6);
  add_preprocessor_option(ctx.options, text.data(), 0);
  // Overwriting the source shows that the lists do not point into it.
  text.assign("changed");
  EXPECT_EQ(std::vector<std::string>{"--help"}, texts(ctx.opts.linker_options));
  EXPECT_EQ(std::vector<std::string>{""}, texts(ctx.opts.preprocessor_options));
  EXPECT_TRUE(ctx.opts.assembler_options.empty());
}

}  // namespace
}  // namespace tern
