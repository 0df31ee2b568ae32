# The commands of the README: `make run`, `make test` and the quicker `make check`.
BUILD   ?= build
PREFIX  ?= /usr/local
RUNDIR  ?= run
JOBS    ?= $(shell nproc)

.PHONY: all configure run test check install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)

# Starts the program in a data folder of its own, with the help text at hand.
run: all
	@mkdir -p $(RUNDIR)
	cd $(RUNDIR) && ZORANTE_DATA=$(CURDIR)/data $(abspath $(BUILD))/zorante $(ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test but the slow ones (the screen saver's real idle minute).
check: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

# The binary is built for the prefix it goes to, so it finds its help text there.
install:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
