! The work of tests/bench/records_bench.cpp done with gfortran's formatted I/O:
! 5000 values in the suite's layouts written into internal files (records in
! memory) and read back, with the same values and the same records per write.
! The texts are the same but where the suite's rounding of a last digit or
! its leading zero before the point differ from gfortran's.
! Prints one line per layout: its name and the median wall time of one
! write-and-read-back in milliseconds. Built with gfortran -O2.
program records_bench
  use iso_fortran_env, only: int64, real64
  implicit none

  ! A 50x100 grid: 5000 knots, 100 values per grid row.
  integer, parameter :: nrows = 50, ncols = 100, ncells = nrows*ncols
  integer, parameter :: nseg = ncells/4
  integer, parameter :: real_field = 1, mosaic = 2, plot_segments = 3
  integer, parameter :: repetitions = 5

  real :: field(ncells), field_back(ncells)
  integer :: codes(ncells), codes_back(ncells)
  integer :: seg_code(nseg), seg_code_back(nseg)
  ! (10E10.4): ten records of 100 characters per grid row.
  character(len=100) :: field_text(10*nrows)
  ! (80I1): a record of 80 codes and one of 20 per grid row.
  character(len=80) :: mosaic_text(2*nrows)
  ! (4F7.2,I2): one record of 30 characters per segment.
  character(len=30) :: seg_text(nseg)
  integer :: k

  ! The reals of every layout: -899.63 up to 950.0, signs and magnitudes mixed.
  do k = 1, ncells
    field(k) = 0.37 * real(k) - 900.0
    codes(k) = mod(k, 5)
  end do
  do k = 1, nseg
    seg_code(k) = mod(k, 5)
  end do

  write(*, '(A,1X,F12.6)') 'BM_RealField', median_ms(real_field)
  write(*, '(A,1X,F12.6)') 'BM_Mosaic', median_ms(mosaic)
  write(*, '(A,1X,F12.6)') 'BM_PlotSegments', median_ms(plot_segments)

contains

  ! One write and read-back of the layout.
  subroutine run_once(layout)
    integer, intent(in) :: layout
    integer :: i, s
    select case (layout)
    case (real_field)
      do i = 1, nrows
        write(field_text(10*i-9:10*i), '(10E10.4)') field((i-1)*ncols+1:i*ncols)
      end do
      do i = 1, nrows
        read(field_text(10*i-9:10*i), '(10E10.4)') field_back((i-1)*ncols+1:i*ncols)
      end do
    case (mosaic)
      do i = 1, nrows
        write(mosaic_text(2*i-1:2*i), '(80I1)') codes((i-1)*ncols+1:i*ncols)
      end do
      do i = 1, nrows
        read(mosaic_text(2*i-1:2*i), '(80I1)') codes_back((i-1)*ncols+1:i*ncols)
      end do
    case (plot_segments)
      do s = 1, nseg
        write(seg_text(s), '(4F7.2,I2)') field(4*s-3:4*s), seg_code(s)
      end do
      do s = 1, nseg
        read(seg_text(s), '(4F7.2,I2)') field_back(4*s-3:4*s), seg_code_back(s)
      end do
    end select
  end subroutine

  ! Wall time in seconds of n write-and-read-backs in a row.
  real(real64) function batch_seconds(layout, n)
    integer, intent(in) :: layout, n
    integer(int64) :: start, finish, rate
    integer :: it
    call system_clock(start, rate)
    do it = 1, n
      call run_once(layout)
    end do
    call system_clock(finish)
    batch_seconds = real(finish - start, real64) / real(rate, real64)
  end function

  ! As the C++ side measures: each repetition runs long enough for half a
  ! second; the result is the median of the repetitions' times per run.
  real(real64) function median_ms(layout)
    integer, intent(in) :: layout
    real(real64) :: t, per_run(repetitions), swap
    integer :: n, r, q
    n = 1
    do
      t = batch_seconds(layout, n)
      if (t >= 0.05_real64) exit
      n = 2 * n
    end do
    n = max(1, nint(n * 0.5_real64 / t))
    do r = 1, repetitions
      per_run(r) = batch_seconds(layout, n) / n
    end do
    do r = 2, repetitions
      do q = r, 2, -1
        if (per_run(q-1) <= per_run(q)) exit
        swap = per_run(q-1); per_run(q-1) = per_run(q); per_run(q) = swap
      end do
    end do
    median_ms = 1000.0_real64 * per_run((repetitions + 1) / 2)
  end function

end program
