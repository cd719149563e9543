# e2e: cups
"""The continuous print road from the main window's task 批量套打: the batch window lists two rows
waiting for overprinting, its 连续套打 prints them as one job of two cheque pages."""
from continuous_print_test import road

import vd_e2e as e2e

e2e.run(lambda desk: road(desk, "批量套打", (("Delta Co", 400), ("Epsilon Co", 500))))
