# Thin wrappers over cmake and ctest. `make run` and `make test` work on a fresh
# Debian 12 machine: they install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench fuzz clean format screenshots install-plugins

all: build

deps:
	@bash scripts/setup-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Starts the workbench window; on machines without a display, the
# command-line workbench.
run: build
	@bash scripts/run-workbench.sh $(BUILD_DIR)

# The VST3 and LV2 bundles into ~/.vst3 and ~/.lv2, where hosts look for them.
install-plugins: build
	@cmake --install $(BUILD_DIR) --component plugins

# The main window drawn headless in both themes, as PNG files in $(BUILD_DIR)/screenshots.
screenshots: configure
	@cmake --build $(BUILD_DIR) --target zandiro-screenshots -j $(JOBS)
	@$(BUILD_DIR)/src/host/zandiro-screenshots $(BUILD_DIR)/screenshots

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# Each target runs on a copy of its committed seeds (fuzz/corpus/<target>),
# with inputs up to the size the real input may have: 1 MiB for texts, the
# 16 MiB import limit for MIDI files (with a dictionary of file pieces).
FUZZ_SECONDS ?= 180
FUZZ_MAX_LEN_midi_import = 16777216
FUZZ_DICT_midi_import = -dict=fuzz/midi_file.dict
FUZZ_MAX_LEN_midi_stream = 65536
FUZZ_MAX_LEN_cli_args = 131072

fuzz:
	@bash scripts/setup-deps.sh
	@cmake -S . -B $(BUILD_DIR)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
	  -DZANDIRO_FUZZ=ON -DZANDIRO_TESTS=OFF -DZANDIRO_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS)
	@for f in $(BUILD_DIR)-fuzz/fuzz/fuzz_*; do \
	  name=$${f##*/fuzz_}; corpus=$(BUILD_DIR)-fuzz/corpus/$$name; \
	  mkdir -p $$corpus && cp -n fuzz/corpus/$$name/* $$corpus/ 2>/dev/null; \
	  case $$name in \
	    midi_import) extra="-max_len=$(FUZZ_MAX_LEN_midi_import) $(FUZZ_DICT_midi_import)";; \
	    midi_stream) extra="-max_len=$(FUZZ_MAX_LEN_midi_stream)";; \
	    cli_args) extra="-max_len=$(FUZZ_MAX_LEN_cli_args)";; \
	    *) extra="-max_len=1048576";; \
	  esac; \
	  echo "== $$name $$extra"; \
	  $$f $$corpus -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 -print_final_stats=1 $$extra || exit 1; \
	done

format:
	@find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(BUILD_DIR)-fuzz
