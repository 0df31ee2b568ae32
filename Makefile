# The commands of the README: `make run`, `make test` and the quicker `make check`.
# Each first has scripts/setup.sh install what this machine lacks (or say how).
BUILD   ?= build
PREFIX  ?= /usr/local
RUNDIR  ?= run
JOBS    ?= $(shell nproc)
CONFIG   = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)

.PHONY: all configure run test check install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@bash scripts/setup.sh test
	@$(CONFIG) >/dev/null

# Builds the program alone and starts it in a data folder of its own, with the help text at hand.
run:
	@bash scripts/setup.sh run
	@test -f $(BUILD)/build.ninja || $(CONFIG) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target zorante
	@mkdir -p $(RUNDIR)
	cd $(RUNDIR) && ZORANTE_DATA=$(CURDIR)/data $(abspath $(BUILD))/zorante $(ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test but the slow ones (the screen saver's real idle minute).
check: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

# The binary is built for the prefix it goes to, so it finds its help text there.
install:
	@bash scripts/setup.sh run
	$(CONFIG)
	cmake --build $(BUILD) -j $(JOBS) --target zorante
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
