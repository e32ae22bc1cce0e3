# Empty dependencies file for crown_trig_pins_gen.
# This may be replaced when dependencies are built.
